// The player's language: Zavex's own translations and Qt's, chosen by the system locale.
#pragma once

#include <string>

class QCoreApplication;

namespace app {

// Installs on `application` the translations of the system's locale: Qt's own texts (the
// buttons of message boxes and file pickers, qtbase_<lang>.qm) and Zavex's (zavex_<lang>.qm).
// Both are looked up in `folder` first, the program folder's translations/, so that a portable
// folder carries its own; Qt's are then looked up where this Qt keeps them. A locale without a
// translation (and LANG=C) leaves the English texts, which are the source of every translation.
// `folder` is the host's own name of it: the files are read through the host layer, so a
// folder whose name is no UTF-8 text is read too.
void InstallTranslations(QCoreApplication& application, const std::string& folder);

// The folder beside the executable that holds the .qm files.
std::string TranslationsFolder();

} // namespace app
