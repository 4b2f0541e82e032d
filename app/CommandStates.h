// Every command's enabled state and caption, decided from the models and the selection alone.
#pragma once

#include <string>

namespace app {

// What the states depend on, read from the models and the two lists.
struct CommandInputs {
  std::string sprayFolder;    // empty when unset
  std::string halfLifeFolder; // empty when unset
  // The folders as the menu captions show them, when they are too long to show whole (the
  // middle left out); empty: as they are.
  std::string sprayFolderShown;
  std::string halfLifeFolderShown;
  bool hasRetailMods = false;
  bool spraySelected = false;    // a line of the spray list is selected
  bool sprayValid = false;       // the spray examined last may be assigned and compiled
  bool sizeValid = true;         // the bitmap examined last meets the size rules
  int modsSelected = 0;          // selected lines of the mod list
  bool selectedAssigned = false; // one of them has a spray
  bool anyAssigned = false;      // any line has a spray
  int zoom = 1;                  // the preview's zoom, 1 to maxZoom
  int maxZoom = 4;
  bool installing = false; // Create Sprays is running on its worker
};

struct CommandStates {
  bool open = false;
  // Commands that change the folders, the mod list or the mods' files wait while sprays are
  // installed; looking at sprays and zooming do not.
  bool refresh = false;
  bool changeFolders = false; // both Locations folder entries
  bool addRetailMod = false;
  bool applyToSelected = false;
  bool clearSelected = false;
  bool createSprays = false;
  bool compileToWad = false;
  bool suggestSize = false;
  bool restoreGameSpray = false;
  bool halfLifeNotInstalled = false;
  bool removeRetailMod = false;
  bool zoomIn = false;
  bool zoomOut = false;
  // Cancel takes the place of Create Sprays while a run goes on.
  bool cancelCreateSprays = false;
  int zoomChecked = 1; // the zoom entry that shows a check
  std::string changeSprayFolderText;
  std::string changeHalfLifeFolderText;

  friend bool operator==(const CommandStates&, const CommandStates&) = default;
};

CommandStates Compute(const CommandInputs& inputs);

// A folder shown in a menu caption: '&' would otherwise mark an access key.
std::string MenuText(const std::string& text);

} // namespace app
