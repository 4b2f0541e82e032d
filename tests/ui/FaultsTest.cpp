// What goes wrong in a player's world, one row per fault, on the real main window with the real
// qlumpy: each row checks the exact messages shown and that no file of the player changed.
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/TestHooks.h"
#include "spraybuild/QlumpyScript.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/HostErrors.h"
#include "tests/support/SprayWad.h"
#include "tests/support/TestWindow.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using widgets::MsgIcon;

namespace fs = std::filesystem;

namespace {

const std::string kIni = "Zavex Program/Zavex.ini";
// What a snapshot records for a folder, in place of bytes.
const std::string kFolder = "<folder>";
// ... and for a named pipe, which must never be opened.
const std::string kPipe = "<pipe>";

std::string SixLines(const std::string& spray, const std::string& halfLife) {
  IniText ini;
  ini.sprayFolder = spray;
  ini.halfLifeFolder = halfLife;
  return ini.Text();
}

// A message as one line, so a whole conversation compares as a list and a failure shows both.
std::string Said(const std::string& caption, MsgIcon icon, const std::string& text) {
  const char* iconName = icon == MsgIcon::Stop          ? "stop"
                         : icon == MsgIcon::Exclamation ? "exclamation"
                                                        : "information";
  return caption + " | " + iconName + " | " + text;
}

std::string CannotCompile(const std::string& bitmap) {
  return Said("Error", MsgIcon::Stop,
              "The spray\n" + bitmap +
                  "\ncannot be compiled: its path holds a double quote or a line break, which "
                  "cannot be handed to \"qlumpy\".\nRename the file or its folder.");
}

// One failed file of a run, as the report after the run names it: the first line the player
// has always been shown, then the mod, the file and the system's reason.
std::string NotCopiedText(const std::string& wad, const std::string& mod, const std::string& file,
                          std::error_code error) {
  return "The WAD spray \"" + wad + "\" could not be copied to " + mod +
         ".\nError#: " + std::to_string(error.value()) + "\n" + mod + ", " + file + ": " +
         std::generic_category().message(error.value());
}
std::string NotWrittenText(const std::string& mod, const std::string& file, std::error_code error) {
  return "An unexpected error occurred after executing \"qlumpy\".\nError#: " +
         std::to_string(error.value()) + "\n" + mod + ", " + file + ": " +
         std::generic_category().message(error.value());
}

// The one report of a run's files that could not be written, in mod order.
std::string NotInstalled(const std::vector<std::string>& texts) {
  std::string text;
  for (const std::string& part : texts) {
    if (!text.empty()) text += "\n\n";
    text += part;
  }
  return Said("Error", MsgIcon::Stop, text);
}

// Both spray files of a mod that the game reads, old and new.
std::set<std::string> SprayFilesOf(std::initializer_list<std::string> modFolders) {
  std::set<std::string> files;
  for (const std::string& folder : modFolders) {
    files.insert(folder + "/pldecal.wad");
    files.insert(folder + "/tempdecal.wad");
  }
  return files;
}

std::string Created() {
  return Said("Success", MsgIcon::Information, "Spray(s) created!");
}

void WriteSpray(const std::string& path) {
  BmpSpec spec;
  spec.width = 32;
  spec.height = 16;
  fs::create_directories(platform::ToFsPath(path).parent_path());
  WriteBmp(platform::ToFsPath(path), spec);
}

// Every entry under `folder`: a file's bytes, or the folder mark; with the permission bits, so
// a mode left changed counts too. Zavex.ini is recorded by kind only: the program rewrites it at
// exit, and each row checks its content on its own.
using Snapshot = std::map<std::string, std::string>;

Snapshot TakeSnapshot(const std::string& folder) {
  Snapshot snapshot;
  const fs::path top = platform::ToFsPath(folder);
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const auto u8 = entry.path().lexically_relative(top).generic_u8string();
    const std::string name(u8.begin(), u8.end());
    std::string value = std::to_string(static_cast<unsigned>(entry.status().permissions())) + " ";
    if (entry.is_directory())
      value += kFolder;
    else if (entry.is_fifo())
      value += kPipe;
    else if (entry.is_symlink())
      value += "-> " + fs::read_symlink(entry.path()).string();
    else if (name != kIni)
      value += ReadFile(entry.path().string());
    snapshot[name] = std::move(value);
  }
  return snapshot;
}

} // namespace

// The player's world: a program folder with the real qlumpy, a spray folder with a bitmap and a
// WAD spray, and a Half-Life folder whose two mods already have a spray installed. Zavex.ini
// names both folders.
class PlayerWorld {
public:
  TempFolder root;
  std::string program; // ends with the separator
  std::string sprays, halfLife;
  ScriptedPrompts prompts;
  std::unique_ptr<TestWindow> dlg;
  std::set<std::string> written; // files the row expects the program to write

  PlayerWorld() {
    program = root.MakeFolder("Zavex Program") + "/";
    fs::copy_file(QLUMPY_EXE, program + spraybuild::QlumpyFileName());
    sprays = root.MakeFolder("Sprays");
    halfLife = root.MakeFolder("Half-Life");
    WriteSpray(sprays + "/red.bmp");
    root.WriteFile("Sprays/blue.wad", WadBytes("blue"));
    MakeMod(halfLife, "cstrike");
    MakeMod(halfLife, "valve");
    Store(sprays, halfLife);
    m_baseline = TakeSnapshot(root.Path());
  }
  ~PlayerWorld() {
    // The window saves its settings as it closes; a refusal hook of a row must not see that.
    platform::SetRefuseWriteForTests({});
    dlg.reset();
  }

  static std::string WadBytes(const std::string& tag) { return SprayWadBytes(tag); }
  static std::string OldSpray(const std::string& mod) { return "old spray of " + mod; }

  void MakeMod(const std::string& folder, const std::string& mod) const {
    fs::create_directories(platform::ToFsPath(folder + "/" + mod + "/cl_dlls"));
    std::ofstream(platform::ToFsPath(folder + "/" + mod + "/pldecal.wad"), std::ios::binary)
        << OldSpray(mod);
  }
  void Store(const std::string& spray, const std::string& hl) const {
    root.WriteFile(kIni, SixLines(spray, hl));
  }
  std::string Ini() const { return ReadFile(root / kIni); }

  void Start() {
    dlg = std::make_unique<TestWindow>(prompts, MainWindowOptions{.programFolder = program});
    dlg->StartUp();
    dlg->show();
  }
  // The run ends the ordinary way; the window object goes and writes the settings.
  void Exit() {
    dlg->Action("exit")->trigger();
    QVERIFY(dlg->IsEnded());
    dlg.reset();
  }

  // The player (or the world) changes files behind the program's back. Up to here the program
  // must have left everything alone; from here on the changed world is what must stay.
  void PlayerDoes(const std::function<void()>& change) {
    CheckUntouched();
    change();
    m_baseline = TakeSnapshot(root.Path());
  }

  // Every entry as the baseline had it, but the files the row expects to be written.
  void CheckUntouched() const {
    Snapshot now = TakeSnapshot(root.Path());
    Snapshot then = m_baseline;
    for (const std::string& name : written) {
      now.erase(name);
      then.erase(name);
    }
    std::vector<std::string> changed;
    for (const auto& [name, value] : now)
      if (!then.count(name) || then.at(name) != value) changed.push_back(name);
    for (const auto& [name, value] : then)
      if (!now.count(name)) changed.push_back(name + " (gone)");
    QCOMPARE(changed, std::vector<std::string>{});
  }

  std::vector<std::string> Conversation() const {
    std::vector<std::string> said;
    for (const auto& shown : prompts.messages)
      said.push_back(Said(shown.caption, shown.icon, shown.text));
    return said;
  }

  // The player selects the spray list line `name`.
  void Select(const std::string& name) { QVERIFY2(dlg->SelectSpray(name), name.c_str()); }
  int ModRow(const std::string& mod) const {
    const auto lines = dlg->ModLines();
    const auto it = std::find(lines.begin(), lines.end(), mod);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  // Selects the spray, then the mods, and presses Apply to Selected.
  void Assign(const std::string& spray, const std::vector<std::string>& mods) {
    Select(spray);
    QItemSelectionModel* selection = dlg->ModList()->selectionModel();
    selection->clearSelection();
    for (const std::string& mod : mods) {
      const int row = ModRow(mod);
      QVERIFY2(row >= 0, mod.c_str());
      selection->select(dlg->ModList()->model()->index(row, 0), QItemSelectionModel::Select);
    }
    QVERIFY2(dlg->Button("applyToSelected")->isEnabled(), spray.c_str());
    dlg->Button("applyToSelected")->click();
  }
  void CreateSprays() {
    QVERIFY(dlg->Button("createSprays")->isEnabled());
    dlg->Button("createSprays")->click();
    QVERIFY(dlg->WaitForCreateSpraysToEnd());
    QCOMPARE(dlg->Progress()->value(), 0);
  }

  // The picture of a fresh preview box of the same size showing only `text`.
  QImage PreviewShowing(const std::string& text) const {
    PreviewWidget fresh(dlg->Preview().parentWidget());
    fresh.setGeometry(dlg->Preview().geometry());
    fresh.ShowText(text);
    return fresh.Surface().copy();
  }
  // A selected bitmap that cannot be used: the preview says why, the info line says so, and
  // nothing can be applied.
  void CheckBadImage(const std::string& preview) {
    QCOMPARE(dlg->Preview().Surface(), PreviewShowing(preview));
    QCOMPARE(dlg->InfoLine()->text(), QStringLiteral("Bad Image Format"));
    QVERIFY(!dlg->Spray().valid);
    dlg->SelectMods({0});
    QVERIFY(!dlg->Button("applyToSelected")->isEnabled());
  }

  // What qlumpy itself makes of `bitmap` when it lies under a plain name: what a mod's
  // pldecal.wad must hold after the program compiled the same bitmap under any other name.
  std::string CompiledElsewhere(const std::string& bitmap) const {
    TempFolder plain;
    fs::copy_file(platform::ToFsPath(bitmap), plain / "in.bmp");
    const std::string script = plain.WriteFile(
        "script.txt", spraybuild::QlumpyScriptText(plain / "out.wad", plain / "in.bmp"));
    const platform::ProgramRun run =
        platform::RunProgramHidden({QLUMPY_EXE, script}, std::chrono::seconds(60));
    if (run.exitStatus != 0) return "qlumpy failed: " + run.errorLine;
    return ReadFile(plain / "out.wad");
  }

private:
  Snapshot m_baseline;
};

namespace {

struct Fault {
  const char* name;
  // Makes the fault and plays it on the window, checking what the window shows on the way.
  std::function<void(PlayerWorld&)> play;
  // Every message shown, in order.
  std::function<std::vector<std::string>(const PlayerWorld&)> messages;
  // Zavex.ini after the last exit; kFolder: still the folder it was.
  std::function<std::string(const PlayerWorld&)> ini;
};

std::vector<std::string> Nothing(const PlayerWorld&) {
  return {};
}
std::string StoredFolders(const PlayerWorld& w) {
  return SixLines(w.sprays, w.halfLife);
}

const std::string kFirstRun = Said("No Stored Settings Detected", MsgIcon::Information,
                                   "Thank you for using ZAVEX!\nBefore the first use, you must "
                                   "set up your paths in the \"Locations\" menu.\nSee the ZAVEX "
                                   "documentation for help.");

const std::vector<Fault>& Faults() {
  static const std::vector<Fault> faults = {
      {"spray deleted after the list was filled",
       [](PlayerWorld& w) {
         w.Start();
         w.PlayerDoes([&] { fs::remove(w.sprays + "/red.bmp"); });
         w.Select("red.bmp");
         w.CheckBadImage("File not found.");
         w.Exit();
       },
       Nothing, StoredFolders},

      {"bitmap that is really text",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] { w.root.WriteFile("Sprays/notes.bmp", "Remember: buy milk.\r\n"); });
         w.Start();
         w.Select("notes.bmp");
         w.CheckBadImage("Error loading file.");
         w.Exit();
       },
       Nothing, StoredFolders},

      {"bitmap header claiming 100000 x 100000 pixels",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] {
           // The header of a 16 x 16 bitmap with its sizes changed; the pixels are those of
           // the small one, so the file stays small.
           BmpSpec spec;
           auto bytes = MakeBmp(spec);
           for (const std::size_t at : {18u, 22u}) {
             const std::uint32_t huge = 100000;
             for (int i = 0; i < 4; ++i)
               bytes[at + i] = static_cast<std::uint8_t>(huge >> (8 * i));
           }
           WriteBytes(w.sprays + "/huge.bmp", bytes);
         });
         w.Start();
         w.Select("huge.bmp");
         // Too large to show: only the header is read; its size and the broken rule are told.
         QCOMPARE(w.dlg->Preview().Surface(), w.PreviewShowing("Too large to preview"));
         QCOMPARE(w.dlg->InfoLine()->text(), QStringLiteral("100000* x 100000* x 8-bits"));
         QVERIFY(w.dlg->Icon("areaIcon")->isVisible());
         QVERIFY(!w.dlg->Spray().valid);
         w.Exit();
       },
       Nothing, StoredFolders},

      {"spray folder vanishes",
       [](PlayerWorld& w) {
         w.Start();
         w.Assign("red.bmp", {"cstrike"});
         w.PlayerDoes([&] { fs::remove_all(w.sprays); });
         // red.bmp is still the selected line: another line first, so choosing it is a change.
         w.Select("blue.wad");
         w.Select("red.bmp");
         w.CheckBadImage("File not found.");
         // The assignment made before still names the vanished bitmap.
         w.CreateSprays();
         w.dlg->Button("refresh")->click();
         QCOMPARE(w.dlg->SubfolderEntries(), std::vector<std::string>{"<Favorites>"});
         QVERIFY(w.dlg->SprayLines().empty());
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"cstrike", "valve"}));
         w.Exit();
         QCOMPARE(w.Ini(), StoredFolders(w));
         w.Start();
         QVERIFY(w.dlg->Collection().Folder().empty());
         QCOMPARE(w.dlg->FolderLine()->text(), QStringLiteral("<Please set your spray folder>"));
         QVERIFY(w.dlg->SubfolderEntries().empty());
         QVERIFY(!w.dlg->Button("open")->isEnabled());
         w.Exit();
       },
       [](const PlayerWorld& w) -> std::vector<std::string> {
         return {Said("Error", MsgIcon::Stop,
                      "qlumpy could not build the spray:\ncannot find the bitmap \"" + w.sprays +
                          "/red.bmp\""),
                 Said("Path Not Found", MsgIcon::Exclamation,
                      "The stored spray folder path does not exist. Please set your spray "
                      "folder location.")};
       },
       [](const PlayerWorld& w) { return SixLines("", w.halfLife); }},

      {"Half-Life folder replaced by a file",
       [](PlayerWorld& w) {
         w.Start();
         w.Assign("blue.wad", {"cstrike", "valve"});
         w.PlayerDoes([&] {
           fs::remove_all(w.halfLife);
           w.root.WriteFile("Half-Life", "not a folder any more");
         });
         w.CreateSprays();
         w.dlg->Button("refresh")->click();
         QVERIFY(w.dlg->ModLines().empty());
         w.Exit();
         w.Start();
         QVERIFY(w.dlg->HalfLifeFolder().empty());
         QVERIFY(w.dlg->ModLines().empty());
         w.Exit();
       },
       [](const PlayerWorld& w) -> std::vector<std::string> {
         const std::string blue = w.sprays + "/blue.wad";
         return {
             NotInstalled(
                 {NotCopiedText(blue, "cstrike", "pldecal.wad", Fails(std::errc::not_a_directory)),
                  NotCopiedText(blue, "cstrike", "tempdecal.wad",
                                Fails(std::errc::not_a_directory)),
                  NotCopiedText(blue, "valve", "pldecal.wad", Fails(std::errc::not_a_directory)),
                  NotCopiedText(blue, "valve", "tempdecal.wad",
                                Fails(std::errc::not_a_directory))}),
             Said("Path Not Found", MsgIcon::Exclamation,
                  "The stored Half-Life folder path does not exist. Please set your "
                  "Half-Life folder location.")};
       },
       [](const PlayerWorld& w) { return SixLines(w.sprays, ""); }},

      {"mod folders refuse the write",
       [](PlayerWorld& w) {
         w.Start();
         // The WAD first: its failed copy does not stop the run, so the bitmap is tried too.
         w.Assign("blue.wad", {"cstrike"});
         w.Assign("red.bmp", {"valve"});
         const bool root = ::geteuid() == 0;
         const std::vector<std::string> mods = {w.halfLife + "/cstrike", w.halfLife + "/valve"};
         if (root) {
           // No permission bit stops root; the file layer refuses on the program's behalf.
           platform::SetRefuseWriteForTests([&](const std::string& to) {
             return to.compare(0, w.halfLife.size(), w.halfLife) == 0;
           });
         } else {
           for (const std::string& mod : mods)
             fs::permissions(mod, fs::perms(0555));
         }
         w.CreateSprays();
         platform::SetRefuseWriteForTests({});
         if (!root)
           for (const std::string& mod : mods)
             fs::permissions(mod, fs::perms(0755));
         w.Exit();
       },
       [](const PlayerWorld& w) -> std::vector<std::string> {
         // One report for the run: the WAD's failed copy no longer stops the bitmap's mod.
         const std::string blue = w.sprays + "/blue.wad";
         return {NotInstalled(
             {NotCopiedText(blue, "cstrike", "pldecal.wad", Fails(std::errc::permission_denied)),
              NotCopiedText(blue, "cstrike", "tempdecal.wad", Fails(std::errc::permission_denied)),
              NotWrittenText("valve", "pldecal.wad", Fails(std::errc::permission_denied)),
              NotWrittenText("valve", "tempdecal.wad", Fails(std::errc::permission_denied))})};
       },
       StoredFolders},

      {"pldecal.wad is a link into the spray folder",
       [](PlayerWorld& w) {
         // Replaced itself: the spray it pointed to stays as it is.
         w.PlayerDoes([&] {
           fs::remove(w.halfLife + "/valve/pldecal.wad");
           fs::create_symlink(w.sprays + "/blue.wad", w.halfLife + "/valve/pldecal.wad");
         });
         w.written = SprayFilesOf({"Half-Life/valve"});
         w.Start();
         w.Assign("red.bmp", {"valve"});
         w.CreateSprays();
         QVERIFY(!fs::is_symlink(w.halfLife + "/valve/pldecal.wad"));
         QCOMPARE(ReadFile(w.halfLife + "/valve/pldecal.wad"),
                  w.CompiledElsewhere(w.sprays + "/red.bmp"));
         QCOMPARE(ReadFile(w.sprays + "/blue.wad"), PlayerWorld::WadBytes("blue"));
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{Created()}; }, StoredFolders},

      {"a named pipe called pipe.wad in the spray folder",
       [](PlayerWorld& w) {
         // No spray: it would install as an empty file, or hang the window reading it.
         w.PlayerDoes([&] { QCOMPARE(::mkfifo((w.sprays + "/pipe.wad").c_str(), 0644), 0); });
         w.Start();
         QCOMPARE(w.dlg->SprayLines(), (std::vector<std::string>{"blue.wad", "red.bmp"}));
         w.Exit();
       },
       Nothing, StoredFolders},

      {"a mod copied from a system whose names ignore case: CL_DLLS",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] { fs::create_directories(w.halfLife + "/gearbox/CL_DLLS"); });
         w.written = SprayFilesOf({"Half-Life/gearbox"});
         w.Start();
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"cstrike", "gearbox", "valve"}));
         w.Assign("blue.wad", {"gearbox"});
         w.CreateSprays();
         QCOMPARE(ReadFile(w.halfLife + "/gearbox/tempdecal.wad"), PlayerWorld::WadBytes("blue"));
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{Created()}; }, StoredFolders},

      {"two mod folders named in Latin-1 that decode alike",
       [](PlayerWorld& w) {
         // The spray is the pldecal.wad of one of them: only that one is refused it.
         const std::string one = w.halfLife + "/mod\xE9";
         const std::string other = w.halfLife + "/mod\xE8";
         w.PlayerDoes([&] {
           w.MakeMod(w.halfLife, "mod\xE9");
           w.MakeMod(w.halfLife, "mod\xE8");
           w.root.WriteFile("Half-Life/mod\xE9/pldecal.wad", PlayerWorld::WadBytes("own"));
           w.Store(one, w.halfLife);
         });
         w.written = SprayFilesOf({"Half-Life/mod\xE8"});
         w.Start();
         const std::string shown = "mod\xEF\xBF\xBD";
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"cstrike", shown, shown, "valve"}));
         w.Select("pldecal.wad");
         w.dlg->SelectMods({1, 2});
         QTest::mouseClick(w.dlg->Button("applyToSelected"), Qt::LeftButton);
         w.CreateSprays();
         QCOMPARE(ReadFile(other + "/pldecal.wad"), PlayerWorld::WadBytes("own"));
         QCOMPARE(ReadFile(one + "/pldecal.wad"), PlayerWorld::WadBytes("own"));
         w.Exit();
         w.sprays = one;
       },
       [](const PlayerWorld&) {
         return std::vector<std::string>{
             Said("Source And Destination Are The Same", MsgIcon::Exclamation,
                  "One or more mods have not been set because the source and destination would "
                  "be the same file.Check your Locations settings to find the conflict."),
             Created()};
       },
       StoredFolders},

      {"program folder write-protected, Zavex.ini writable",
       [](PlayerWorld& w) {
         // No temporary can be made beside the settings: they are written in place.
         const std::string other = w.root.MakeFolder("Other Sprays");
         w.written = {"Other Sprays"};
         w.Start();
         w.prompts.folders.push_back(other);
         w.dlg->Action("changeSprayFolder")->trigger();
         const std::string ini = w.root / kIni;
         platform::SetRefuseWriteForTests([&w, ini](const std::string& path) {
           return path.rfind(w.program, 0) == 0 && path != ini;
         });
         w.Exit();
         platform::SetRefuseWriteForTests({});
         w.sprays = other;
       },
       Nothing, StoredFolders},

      {"program folder and Zavex.ini both write-protected at exit",
       [](PlayerWorld& w) {
         // Nothing can be written: the player hears of it, and why, instead of losing the run's
         // changes without a word.
         const std::string other = w.root.MakeFolder("Other Sprays");
         w.written = {"Other Sprays"};
         w.Start();
         w.prompts.folders.push_back(other);
         w.dlg->Action("changeSprayFolder")->trigger();
         platform::SetRefuseWriteForTests(
             [&w](const std::string& path) { return path.rfind(w.program, 0) == 0; });
         w.Exit();
         platform::SetRefuseWriteForTests({});
       },
       [](const PlayerWorld& w) {
         return std::vector<std::string>{Said("Settings Not Saved", MsgIcon::Exclamation,
                                              "The settings could not be saved to\n" + w.program +
                                                  "Zavex.ini\nPermission denied")};
       },
       StoredFolders},

      {"Zavex.ini is a named pipe",
       [](PlayerWorld& w) {
         // Never opened, so nothing waits for a writer: the first start, and the pipe stays.
         w.PlayerDoes([&] {
           fs::remove(w.root / kIni);
           QCOMPARE(::mkfifo((w.root / kIni).c_str(), 0644), 0);
         });
         w.Start();
         QVERIFY(w.dlg->Collection().Folder().empty());
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{kFirstRun}; },
       [](const PlayerWorld&) { return kPipe; }},

      {"Zavex.ini is a folder",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] {
           fs::remove(w.root / kIni);
           fs::create_directory(w.root / kIni);
         });
         w.Start();
         QVERIFY(w.dlg->Collection().Folder().empty());
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{kFirstRun}; },
       [](const PlayerWorld&) { return kFolder; }},

      {"Zavex.ini of 50 MB of garbage",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] {
           // Every byte value, line ends now and then, no key the program knows.
           std::string garbage(50u << 20, '\0');
           std::uint32_t state = 12345;
           for (char& c : garbage) {
             state = state * 1103515245u + 12345u;
             c = static_cast<char>(state >> 24);
           }
           w.root.WriteFile(kIni, garbage);
         });
         w.Start();
         QVERIFY(!w.dlg->IsEnded());
         QVERIFY(w.dlg->Collection().Folder().empty());
         QVERIFY(w.dlg->HalfLifeFolder().empty());
         QVERIFY(w.dlg->RetailMods().empty());
         w.Exit();
       },
       Nothing, [](const PlayerWorld&) { return SixLines("", ""); }},

      {"RetailModCount that disagrees with the records",
       [](PlayerWorld& w) {
         // 99,999 blank retail mods once; now the damaged-settings path, with a copy of the file.
         IniText ini;
         ini.sprayFolder = w.sprays;
         ini.halfLifeFolder = w.halfLife;
         ini.retailMods = {{"Retail", w.root / "Retail/pldecal.wad"}};
         ini.count = "100000";
         w.PlayerDoes([&] { w.root.WriteFile(kIni, ini.Text()); });
         w.written = {kIni + ".damaged"};
         w.Start();
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"cstrike", "valve"}));
         w.Exit();
         QCOMPARE(ReadFile(w.root / (kIni + ".damaged")), ini.Text());
       },
       [](const PlayerWorld& w) {
         const std::string path = w.root / kIni;
         return std::vector<std::string>{Said(
             "Damaged Settings", MsgIcon::Exclamation,
             "Line 5 of the settings file\n" + path +
                 "\nreads \"RetailModCount=100000\", but line 6 holds 1 retail mod.\n\nZavex "
                 "starts with your folders and without the retail mods. The damaged file is kept "
                 "as\n" +
                 path + ".damaged")};
       },
       StoredFolders},

      {"a blank retail mod in Zavex.ini",
       [](PlayerWorld& w) {
         // Never listed, so nothing is ever written into the folder Zavex was started from.
         const std::string started = w.root / "Started Here";
         IniText ini;
         ini.sprayFolder = w.sprays;
         ini.halfLifeFolder = w.halfLife;
         ini.retailMods = {{"", ""}, {"Bare", "pldecal.wad"}};
         w.PlayerDoes([&] {
           fs::create_directory(started);
           w.root.WriteFile(kIni, ini.Text());
         });
         w.written = SprayFilesOf({"Half-Life/cstrike", "Half-Life/valve"});
         const fs::path before = fs::current_path();
         fs::current_path(started);
         w.Start();
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"cstrike", "valve"}));
         w.Assign("blue.wad", {"cstrike", "valve"});
         w.CreateSprays();
         w.Exit();
         fs::current_path(before);
         QVERIFY(fs::is_empty(started));
       },
       [](const PlayerWorld&) { return std::vector<std::string>{Created()}; },
       [](const PlayerWorld& w) {
         IniText ini;
         ini.sprayFolder = w.sprays;
         ini.halfLifeFolder = w.halfLife;
         ini.retailMods = {{"", ""}, {"Bare", "pldecal.wad"}};
         return ini.Text();
       }},

      {"player's own .tmp files in the program folder",
       [](PlayerWorld& w) {
         // Only the leftovers of an interrupted compile go at start-up; the player's look-alikes
         // in any letter case stay.
         const std::vector<std::string> leftovers = {"scr2B.tmp", "wad2C.tmp"};
         w.PlayerDoes([&] {
           for (const char* name :
                {"Scrapbook.TMP", "screenshot notes.tmp", "wad list.tmp", "SCR1.tmp", "wad1.TMP"})
             w.root.WriteFile("Zavex Program/" + std::string(name), "the player's");
           for (const std::string& name : leftovers)
             w.root.WriteFile("Zavex Program/" + name, "");
         });
         for (const std::string& name : leftovers)
           w.written.insert("Zavex Program/" + name);
         w.Start();
         for (const std::string& name : leftovers)
           QVERIFY2(!fs::exists(w.program + name), name.c_str());
         w.Exit();
       },
       Nothing, StoredFolders},

      {"spaces and non-ASCII letters all the way",
       [](PlayerWorld& w) {
         const std::string sprays = w.root / "Meine Sprays für Ünï";
         const std::string halfLife = w.root / "Half Life ñ";
         const std::string bitmap = sprays + "/Clan ß/rot blau é.bmp";
         w.PlayerDoes([&] {
           WriteSpray(bitmap);
           w.root.WriteFile("Meine Sprays für Ünï/Ölfleck ёж.wad", PlayerWorld::WadBytes("ёж"));
           w.MakeMod(halfLife, "Counter Strike ß");
           w.MakeMod(halfLife, "ёлка");
           w.Store(sprays, halfLife);
         });
         w.sprays = sprays;
         w.halfLife = halfLife;
         w.written = SprayFilesOf({"Half Life ñ/Counter Strike ß", "Half Life ñ/ёлка"});
         w.Start();
         QCOMPARE(w.dlg->SubfolderEntries(), (std::vector<std::string>{"<Favorites>", "Clan ß"}));
         QCOMPARE(w.dlg->SprayLines(), std::vector<std::string>{"Ölfleck ёж.wad"});
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"Counter Strike ß", "ёлка"}));
         w.Assign("Ölfleck ёж.wad", {"ёлка"});
         QVERIFY(w.dlg->ChooseSubfolder("Clan ß"));
         w.Assign("rot blau é.bmp", {"Counter Strike ß"});
         QCOMPARE(w.dlg->InfoLine()->text(), QStringLiteral("16 x 32 x 8-bits"));
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"Counter Strike ß -- rot blau é.bmp",
                                                               "ёлка -- Ölfleck ёж.wad"}));
         w.CreateSprays();
         QCOMPARE(ReadFile(halfLife + "/Counter Strike ß/pldecal.wad"),
                  w.CompiledElsewhere(bitmap));
         QCOMPARE(ReadFile(halfLife + "/ёлка/pldecal.wad"), PlayerWorld::WadBytes("ёж"));
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{Created()}; }, StoredFolders},

      {"names that are not UTF-8, as copied from an old Latin-1 disk",
       [](PlayerWorld& w) {
         // Each line shows a replacement mark for the byte that does not decode, and still
         // names its own file.
         const std::string bitmap = w.sprays + "/vieux\xE9/caf\xE9.bmp";
         w.PlayerDoes([&] {
           WriteSpray(bitmap);
           w.root.WriteFile("Sprays/t\xEAte.wad", PlayerWorld::WadBytes("tete"));
           w.MakeMod(w.halfLife, "m\xF6"
                                 "d");
         });
         w.written = SprayFilesOf({"Half-Life/m\xF6"
                                   "d",
                                   "Half-Life/valve"});
         w.Start();
         const std::string shownMod = "m\xEF\xBF\xBD"
                                      "d";
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"cstrike", shownMod, "valve"}));
         w.Assign("t\xEAte.wad", {shownMod});
         QVERIFY(w.dlg->ChooseSubfolder("vieux\xE9"));
         w.Assign("caf\xE9.bmp", {"valve"});
         QCOMPARE(w.dlg->Spray().path, bitmap);
         QCOMPARE(w.dlg->InfoLine()->text(), QStringLiteral("16 x 32 x 8-bits"));
         w.CreateSprays();
         QCOMPARE(ReadFile(w.halfLife + "/m\xF6"
                                        "d/pldecal.wad"),
                  PlayerWorld::WadBytes("tete"));
         QCOMPARE(ReadFile(w.halfLife + "/valve/pldecal.wad"), w.CompiledElsewhere(bitmap));
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{Created()}; }, StoredFolders},

      {"double quote in a bitmap's name",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] { WriteSpray(w.sprays + "/say \"hi\".bmp"); });
         w.Start();
         w.Assign("say \"hi\".bmp", {"cstrike", "valve"});
         w.CreateSprays();
         w.Exit();
       },
       [](const PlayerWorld& w) {
         return std::vector<std::string>{CannotCompile(w.sprays + "/say \"hi\".bmp")};
       },
       StoredFolders},

      {"line break in the spray folder's name",
       [](PlayerWorld& w) {
         const std::string sprays = w.root / "Sprays\nOld";
         w.PlayerDoes([&] { WriteSpray(sprays + "/red.bmp"); });
         w.Start();
         w.prompts.folders.push_back(sprays);
         w.dlg->Action("changeSprayFolder")->trigger();
         QCOMPARE(w.dlg->SprayLines(), std::vector<std::string>{"red.bmp"});
         w.Assign("red.bmp", {"cstrike"});
         w.CreateSprays();
         w.Exit();
         w.sprays = sprays;
       },
       [](const PlayerWorld& w) {
         return std::vector<std::string>{CannotCompile(w.sprays + "/red.bmp")};
       },
       // One line cannot hold the folder; written as it is, it would read back as "Sprays".
       [](const PlayerWorld& w) { return SixLines("", w.halfLife); }},

      {"quotes and line breaks where the script never goes",
       [](PlayerWorld& w) {
         // The Half-Life folder, the mod folders and a WAD spray never reach the script: the
         // destination is a copy target and the tool writes into the program folder.
         const std::string halfLife = w.root / "Half-Life\n\"Old\"";
         const std::string wad = "tag \"x\"\nmine.wad";
         w.PlayerDoes([&] {
           w.MakeMod(halfLife, "my \"mod\"");
           w.MakeMod(halfLife, "new\nmod");
           w.root.WriteFile("Sprays/" + wad, PlayerWorld::WadBytes("tag"));
         });
         w.written = SprayFilesOf({"Half-Life\n\"Old\"/my \"mod\"", "Half-Life\n\"Old\"/new\nmod"});
         w.Start();
         w.prompts.folders.push_back(halfLife);
         w.dlg->Action("changeHalfLifeFolder")->trigger();
         QCOMPARE(w.dlg->ModLines(), (std::vector<std::string>{"my \"mod\"", "new\nmod"}));
         w.Assign("red.bmp", {"my \"mod\""});
         w.Assign(wad, {"new\nmod"});
         w.CreateSprays();
         QCOMPARE(ReadFile(halfLife + "/my \"mod\"/pldecal.wad"),
                  w.CompiledElsewhere(w.sprays + "/red.bmp"));
         QCOMPARE(ReadFile(halfLife + "/new\nmod/pldecal.wad"), PlayerWorld::WadBytes("tag"));
         w.Exit();
         // Stored as it is, the folder would read back as "Half-Life", another real folder
         // whose mods the next Create Sprays would overwrite. The next run has none instead.
         w.Start();
         QVERIFY(w.dlg->HalfLifeFolder().empty());
         QVERIFY(w.dlg->ModLines().empty());
         w.Exit();
       },
       [](const PlayerWorld&) { return std::vector<std::string>{Created()}; },
       [](const PlayerWorld& w) { return SixLines(w.sprays, ""); }},

      {"WAD spray replaced after Apply by 100 random bytes",
       [](PlayerWorld& w) {
         w.Start();
         w.Assign("blue.wad", {"cstrike", "valve"});
         w.PlayerDoes([&] {
           std::string noise(100, '\0');
           std::uint32_t seed = 7;
           for (char& c : noise)
             c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
           w.root.WriteFile("Sprays/blue.wad", noise);
         });
         w.CreateSprays();
         w.Exit();
       },
       [](const PlayerWorld& w) -> std::vector<std::string> {
         return {Said(
             "Error", MsgIcon::Stop,
             "The spray\n" + w.sprays +
                 "/blue.wad\nno longer meets the spray rules (100 bytes, the game takes at least "
                 "1,024) and was "
                 "not installed.\nSelect it again to see what changed.")};
       },
       StoredFolders},

      {"WAD spray replaced after Apply by a 1 GB file",
       [](PlayerWorld& w) {
         w.Start();
         w.Assign("blue.wad", {"cstrike", "valve"});
         w.CheckUntouched();
         // Sparse, and put back before the world is looked at again: only the program may read
         // it, and only its first 20,481 bytes.
         const std::string blue = w.sprays + "/blue.wad";
         fs::resize_file(blue, std::uintmax_t(1) << 30);
         w.CreateSprays();
         fs::resize_file(blue, 0);
         w.root.WriteFile("Sprays/blue.wad", PlayerWorld::WadBytes("blue"));
         w.Exit();
       },
       [](const PlayerWorld& w) -> std::vector<std::string> {
         return {Said("Error", MsgIcon::Stop,
                      "The spray\n" + w.sprays +
                          "/blue.wad\nno longer meets the spray rules (more than 20,480 bytes) "
                          "and was not installed.\nSelect it again to see what changed.")};
       },
       StoredFolders},

      {"a folder named tempdecal.wad in one mod",
       [](PlayerWorld& w) {
         // That mod keeps both old files; the other mod gets both new ones.
         w.PlayerDoes([&] { fs::create_directory(w.halfLife + "/valve/tempdecal.wad"); });
         w.written = SprayFilesOf({"Half-Life/cstrike"});
         w.Start();
         w.Assign("red.bmp", {"cstrike", "valve"});
         w.CreateSprays();
         QCOMPARE(ReadFile(w.halfLife + "/cstrike/tempdecal.wad"),
                  w.CompiledElsewhere(w.sprays + "/red.bmp"));
         QCOMPARE(ReadFile(w.halfLife + "/valve/pldecal.wad"), PlayerWorld::OldSpray("valve"));
         w.Exit();
       },
       [](const PlayerWorld&) -> std::vector<std::string> {
         return {NotInstalled({"An unexpected error occurred after executing \"qlumpy\".\nvalve, "
                               "tempdecal.wad is not a regular file"})};
       },
       StoredFolders},

      {"WAD spray and bitmap replaced after Apply by named pipes",
       [](PlayerWorld& w) {
         w.Start();
         w.Assign("blue.wad", {"cstrike"});
         w.Assign("red.bmp", {"valve"});
         w.PlayerDoes([&] {
           for (const char* name : {"/blue.wad", "/red.bmp"}) {
             fs::remove(w.sprays + name);
             QCOMPARE(::mkfifo((w.sprays + name).c_str(), 0644), 0);
           }
         });
         w.CreateSprays();
         w.Exit();
       },
       [](const PlayerWorld& w) -> std::vector<std::string> {
         return {Said("Error", MsgIcon::Stop,
                      "The spray\n" + w.sprays + "/red.bmp\nis not a regular file."),
                 NotInstalled({"The WAD spray \"" + w.sprays +
                               "/blue.wad\" could not be copied to cstrike.\n" + w.sprays +
                               "/blue.wad is not a regular file"})};
       },
       StoredFolders},

      {"Restore Game Spray with a pldecal.wad that is a link",
       [](PlayerWorld& w) {
         // The link itself goes; the spray it pointed to stays as it is.
         w.PlayerDoes([&] {
           fs::remove(w.halfLife + "/valve/pldecal.wad");
           fs::create_symlink(w.sprays + "/blue.wad", w.halfLife + "/valve/pldecal.wad");
         });
         w.written = {"Half-Life/valve/pldecal.wad"};
         w.Start();
         w.dlg->SelectMods({1});
         w.prompts.answers = {widgets::MsgAnswer::Yes};
         w.dlg->Action("restoreGameSpray")->trigger();
         QVERIFY(!fs::exists(w.halfLife + "/valve/pldecal.wad"));
         QVERIFY(!fs::is_symlink(w.halfLife + "/valve/pldecal.wad"));
         w.Exit();
       },
       [](const PlayerWorld&) -> std::vector<std::string> {
         return {Said("Restore Game Spray", MsgIcon::Question,
                      "Restore the game's own spray for the selected mods?"),
                 Said("Restore Game Spray", MsgIcon::Information,
                      "The game's own spray is back for the selected mods: the game makes a new "
                      "tempdecal.wad from its logo choice when it next starts.")};
       },
       StoredFolders},

      {"a JPEG cut off part way (a download that stopped), imported",
       [](PlayerWorld& w) {
         w.PlayerDoes([&] {
           QImage photo(64, 48, QImage::Format_RGB32);
           for (int y = 0; y < 48; ++y)
             for (int x = 0; x < 64; ++x)
               photo.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
           QByteArray jpeg;
           QBuffer buffer(&jpeg);
           buffer.open(QIODevice::WriteOnly);
           QVERIFY(photo.save(&buffer, "jpeg"));
           w.root.WriteFile("photo.jpg", jpeg.left(jpeg.size() * 2 / 5).toStdString());
         });
         w.Start();
         w.prompts.openFiles.push_back({w.root.Path() + "/photo.jpg"});
         w.dlg->Action("importPicture")->trigger();
         // No dialog, no spray: the grey rest of the picture is never offered as one.
         QVERIFY(w.prompts.dialogTitles.empty());
         w.Exit();
       },
       [](const PlayerWorld& w) {
         return std::vector<std::string>{
             Said("Import Picture", MsgIcon::Exclamation,
                  "Cannot convert \"" + w.root.Path() +
                      "/photo.jpg\": the picture is damaged or incomplete (the file stops "
                      "before its end).")};
       },
       StoredFolders},
  };
  return faults;
}

} // namespace

class FaultsTest : public QObject {
  Q_OBJECT

private slots:
  void faults_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < Faults().size(); ++i)
      QTest::newRow(Faults()[i].name) << static_cast<int>(i);
  }

  void faults() {
    QFETCH(int, row);
    const Fault& fault = Faults()[static_cast<std::size_t>(row)];
    PlayerWorld world;

    fault.play(world);
    if (QTest::currentTestFailed()) return;

    QCOMPARE(world.Conversation(), fault.messages(world));
    world.CheckUntouched();
    const std::string ini = fault.ini(world);
    if (ini == kFolder)
      QVERIFY(fs::is_directory(world.root / kIni) && fs::is_empty(world.root / kIni));
    else if (ini == kPipe)
      QVERIFY(fs::is_fifo(world.root / kIni));
    else
      QCOMPARE(world.Ini(), ini);
  }
};

QTEST_MAIN(FaultsTest)
#include "FaultsTest.moc"
