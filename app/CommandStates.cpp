// Every command's enabled state and caption, decided from the models and the selection alone.
#include "app/CommandStates.h"

#include "platform/PlayerText.h"

#include <QtGlobal>

#include <initializer_list>
#include <string_view>

namespace app {

namespace {

std::string Text(const char* source, std::initializer_list<std::string_view> args = {}) {
  return platform::PlayerText("CommandStates", source, args);
}

} // namespace

std::string MenuText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '&') escaped += '&';
    escaped += c;
  }
  return escaped;
}

CommandStates Compute(const CommandInputs& in) {
  CommandStates states;
  states.open = !in.sprayFolder.empty();
  // Apply and Clear act on the selected mods: without one, neither does anything.
  states.applyToSelected = in.modsSelected > 0 && in.spraySelected && in.sprayValid;
  states.clearSelected = in.modsSelected > 0 && in.selectedAssigned;
  // Create Sprays installs every mod, selected or not.
  states.createSprays = in.anyAssigned;
  states.compileToWad = in.sprayValid;
  // Only a bitmap that breaks a size rule has a size to suggest.
  states.suggestSize = !in.sprayValid && !in.sizeValid;
  // Restore Game Spray acts on the selected mods, assigned or not.
  states.restoreGameSpray = in.modsSelected > 0;
  states.halfLifeNotInstalled = !in.halfLifeFolder.empty();
  states.removeRetailMod = in.hasRetailMods;
  states.refresh = states.changeFolders = states.addRetailMod = true;
  states.zoomIn = in.zoom < in.maxZoom;
  states.zoomOut = in.zoom > 1;
  states.zoomChecked = in.zoom;
  if (in.installing) {
    // The run works on the mod list as it was when it started and writes into the mods'
    // folders: nothing may change them, nor start a second writer beside it.
    states.refresh = states.changeFolders = states.addRetailMod = false;
    states.applyToSelected = states.clearSelected = states.createSprays = false;
    states.compileToWad = states.restoreGameSpray = states.halfLifeNotInstalled = false;
    states.removeRetailMod = false;
    states.cancelCreateSprays = true;
  }
  const std::string& sprayShown =
      in.sprayFolderShown.empty() ? in.sprayFolder : in.sprayFolderShown;
  const std::string& halfLifeShown =
      in.halfLifeFolderShown.empty() ? in.halfLifeFolder : in.halfLifeFolderShown;
  states.changeSprayFolderText =
      in.sprayFolder.empty()
          ? Text(QT_TRANSLATE_NOOP("CommandStates", "Set &Spray Folder..."))
          : Text(QT_TRANSLATE_NOOP("CommandStates", "Change &Spray Folder:  \"%1\""),
                 {MenuText(sprayShown)});
  states.changeHalfLifeFolderText =
      in.halfLifeFolder.empty()
          ? Text(QT_TRANSLATE_NOOP("CommandStates", "Set &Half-Life Folder..."))
          : Text(QT_TRANSLATE_NOOP("CommandStates", "Change &Half-Life Folder:  \"%1\""),
                 {MenuText(halfLifeShown)});
  return states;
}

} // namespace app
