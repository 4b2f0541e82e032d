// The main window as a player has it, for the benchmarks: started from its settings and shown.
#pragma once

#include "tests/support/TestWindow.h"

#include <QCoreApplication>

#include <memory>
#include <string>

namespace bench {

inline std::unique_ptr<testsupport::TestWindow> StartWindow(testsupport::ScriptedPrompts& prompts,
                                                            const std::string& program) {
  // The host's own process table, which the program reads for the games running when a run
  // ends: the tests' window would give it an empty one of its own.
  auto window = std::make_unique<testsupport::TestWindow>(
      prompts, MainWindowOptions{.programFolder = program, .processTable = "/proc"});
  window->StartUp();
  window->show();
  QCoreApplication::processEvents();
  return window;
}

} // namespace bench
