// Runs the built qlumpy program on files in a temporary folder.
#include "wad/Wad.h"

#include "tests/support/BmpWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace qlumpy {
using namespace wad;
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Binary mode keeps CR LF as it is on disk. A file that cannot be opened reads as an empty string,
// so a caller cannot tell it from an empty file.
std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Converting each char to an unsigned byte keeps its bits, also for values above 127.
Bytes ReadBytes(const fs::path& path) {
  const std::string text = ReadText(path);
  return Bytes(text.begin(), text.end());
}

// The assertion needs a function returning void, and on failure it leaves only this function: the
// calling test runs on, already marked as failed.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  ASSERT_TRUE(file) << path;
}

// Adds quotes without escaping anything, which is the form used both in scripts and in the tool's
// expected messages.
std::string Quoted(const fs::path& path) {
  return "\"" + path.string() + "\"";
}

// Gives each test its own folder tree. The captured output goes into m_root and the files the tool
// works on into m_work, so a listing of m_work shows just what the test and the tool put there.
class ToolTest : public testing::Test {
protected:
  void SetUp() override {
    std::random_device random;
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    m_root = fs::temp_directory_path() / ("qlumpy-tool-" + std::to_string(random()));
    // The blank in the name makes every path under it exercise the quoting, on the command line
    // and in the script.
    m_work = m_root / "work dir";
    fs::create_directories(m_work);
  }
  void TearDown() override {
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // turn a passing test into a failing one.
    std::error_code ec;
    fs::remove_all(m_root, ec);
  }

  // What one run of the tool left behind: its exit code and the two captured streams.
  struct Result {
    // Stays -1 when no normal exit code is known.
    int status = -1;
    std::string out;
    std::string err;
  };

  // Runs the tool through the system's shell and waits for it. Both streams are redirected to
  // files that each run overwrites, so the Result must be filled before the next run.
  Result RunTool(const std::vector<std::string>& args) {
    const fs::path out = m_root / "stdout.txt";
    const fs::path err = m_root / "stderr.txt";
#ifdef _WIN32
    // cmd strips the first and the last quote of such a command line, so the whole command gets an
    // extra pair around the quotes of its parts.
    std::string command = "\"\"" + std::string(QLUMPY_EXE) + "\"";
    for (const std::string& a : args)
      command += " \"" + a + "\"";
    command += " >\"" + out.string() + "\" 2>\"" + err.string() + "\"\"";
    const int status = std::system(command.c_str());
    // The tool's stderr is a text stream, which ends its lines with CR LF on Windows.
    std::string said = ReadText(err);
    // Removing only the CR leaves the index on the LF, from which the search goes on, so
    // "a\r\nb\r\n" becomes "a\nb\n" and the expected texts can be the same on every system.
    for (std::size_t at = said.find("\r\n"); at != std::string::npos; at = said.find("\r\n", at))
      said.erase(at, 1);
    return Result{status, ReadText(out), said};
#else
    // Inside single quotes the shell leaves everything alone except the quote itself. That one
    // closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
    const auto quote = [](const std::string& s) {
      std::string q = "'";
      for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
      return q + "'";
    };
    std::string command = quote(QLUMPY_EXE);
    for (const std::string& a : args)
      command += " " + quote(a);
    command += " >" + quote(out.string()) + " 2>" + quote(err.string());
    const int raw = std::system(command.c_str());
    // std::system returns a wait status here, not an exit code. The code can be taken out only
    // after a normal exit; otherwise the result is -1.
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
    return Result{status, ReadText(out), ReadText(err)};
  }

  // The script exactly as Zavex writes it.
  fs::path WriteScript(const fs::path& destination, const fs::path& bitmap) {
    // The name is fixed, so a second call in one test replaces the script of the first.
    const fs::path script = m_work / "scr1F.tmp";
    WriteText(script, "$DEST    \"" + destination.string() + "\"\r\n\r\n$loadbmp    \"" +
                          bitmap.string() + "\"\r\nZAVEX  miptex -1 -1 -1 -1\r\n");
    return script;
  }

  // Names directly in the work folder, subfolders included but not entered. A set makes two
  // listings comparable whatever order the directory gives.
  std::set<std::string> WorkFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_work))
      names.insert(entry.path().filename().string());
    return names;
  }

  fs::path m_root;
  fs::path m_work;
};

// Reads the WAD back and compares it with the picture it was made from. The assertions come in an
// order where each guards the next: the lumps exist, there is one, it holds a miptex, its size
// fits.
void ExpectWadHoldsBitmap(const fs::path& wadPath, const testsupport::BmpSpec& spec) {
  const WadResult r = ReadWad(ReadBytes(wadPath));
  ASSERT_TRUE(r.lumps) << r.error;
  ASSERT_EQ(r.lumps->size(), 1u);
  EXPECT_EQ(r.lumps->front().name, "ZAVEX");
  ASSERT_TRUE(r.lumps->front().miptex);
  const Miptex& m = *r.lumps->front().miptex;
  // The pixel loop computes its index from the spec's width, so the sizes must agree before it
  // runs.
  ASSERT_EQ(m.width, static_cast<std::uint32_t>(spec.width));
  ASSERT_EQ(m.height, static_cast<std::uint32_t>(spec.height));
  // Level 0 is stored row by row: with a width of 64, the pixel x = 3, y = 2 is at 2 * 64 + 3 =
  // 131.
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x)
      ASSERT_EQ(m.levels[0][y * spec.width + x], testsupport::PixelAt(spec, x, y)) << x << "," << y;
  // Only the entries the spec lists are compared; the spec may have a shorter palette.
  for (std::size_t i = 0; i < spec.palette.size(); ++i)
    EXPECT_EQ(m.palette[i], spec.palette[i]) << "palette entry " << i;
}

// A 64 x 32 run-length coded picture whose colours and pixels differ enough to expose a mix-up of
// channels, indexes or rows.
testsupport::BmpSpec SpraySpec() {
  testsupport::BmpSpec spec;
  spec.width = 64;
  spec.height = 32;
  spec.rle8 = true;
  // Entry 0 is {0, 17, 255} and entry 255 is {255, 17, 0}. No two entries are equal, so a shifted
  // palette cannot pass.
  for (int i = 0; i < 256; ++i)
    spec.palette.push_back({static_cast<std::uint8_t>(i), 17, static_cast<std::uint8_t>(255 - i)});
  // Index 255 fills the eight left columns and appears nowhere else. The rest forms runs of four
  // equal pixels that shift with each row, from 2 at x = 8, y = 0 up to 15 + 31 = 46 in the last
  // corner.
  for (int y = 0; y < spec.height; ++y)
    for (int x = 0; x < spec.width; ++x)
      spec.pixels.push_back(x < 8 ? 255u : static_cast<std::uint32_t>((x / 4 + y) % 255));
  return spec;
}

TEST_F(ToolTest, WritesTheWadWhetherTheDestinationIsNewEmptyOrOld) {
  const testsupport::BmpSpec spec = SpraySpec();
  const fs::path bitmap = m_work / "my spray.bmp";
  testsupport::WriteBmp(bitmap, spec);
  // Zavex reserves its temporary WAD as an empty file before running the tool.
  const std::vector<std::pair<const char*, const char*>> destinations = {
      {"new", nullptr}, {"empty", ""}, {"old", "an older wad"}};
  // A null second member means that no file is made beforehand, while "" makes an empty one.
  for (const auto& [name, before] : destinations) {
    SCOPED_TRACE(name);
    const fs::path wad = m_work / (std::string("wad ") + name + ".tmp");
    if (before) WriteText(wad, before);
    const fs::path script = WriteScript(wad, bitmap);
    // Taken after the script is written and before the tool runs. The insert matters only for the
    // new destination; in the other cases the name is in the set already.
    const std::set<std::string> expectedFiles = [&] {
      auto files = WorkFiles();
      files.insert(wad.filename().string());
      return files;
    }();

    const Result r = RunTool({script.string()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "");
    ExpectWadHoldsBitmap(wad, spec);
    EXPECT_EQ(WorkFiles(), expectedFiles); // no temporary file left behind
  }
}

// One refused run. Both members are functions because the work folder's random name is not known
// when the table is written.
struct Refusal {
  // Shown by the trace, so a failure tells which case it belongs to.
  const char* name;
  // Returns the tool's arguments; may write files into the work folder.
  std::function<std::vector<std::string>(const fs::path& work, const fs::path& oldWad)> setup;
  // The expected complaint without its line end, which the loop adds.
  std::function<std::string(const fs::path& work)> error;
};

// Each case gets a fresh work folder with an old WAD in it, runs the tool once, and then checks
// exit code 1, the exact message, an empty standard output and unchanged files.
TEST_F(ToolTest, RefusesWithOneLineAndLeavesTheDestinationAlone) {
  const auto script = [](const fs::path& work, const std::string& text) {
    const fs::path path = work / "scr.tmp";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the tool starts.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  const auto zavexScript = [&](const fs::path& work, const fs::path& dest, const fs::path& bmp) {
    return script(work, "$DEST    " + Quoted(dest) + "\r\n\r\n$loadbmp    " + Quoted(bmp) +
                            "\r\nZAVEX  miptex -1 -1 -1 -1\r\n");
  };
  // The default spec serves the cases that are refused for something other than the picture.
  const auto bitmap = [](const fs::path& work, testsupport::BmpSpec spec = {}) {
    const fs::path path = work / "spray.bmp";
    testsupport::WriteBmp(path, spec);
    return path;
  };
  const auto args = [](const fs::path& p) { return std::vector<std::string>{p.string()}; };
  testsupport::BmpSpec truecolor;
  truecolor.bits = 24;

  // Several rows also fix which check comes first, because more than one thing is wrong with their
  // input.
  const Refusal cases[] = {
      {"no argument", [](auto&, auto&) { return std::vector<std::string>{}; },
       [](auto&) { return "qlumpy: usage: qlumpy SCRIPT"; }},
      {"two arguments",
       [](auto&, auto&) {
         // Neither file exists, yet the usage line is expected: the arguments are counted before a
         // file is looked for.
         return std::vector<std::string>{"a", "b"};
       },
       [](auto&) { return "qlumpy: usage: qlumpy SCRIPT"; }},
      {"missing script", [&](auto& w, auto&) { return args(w / "none.tmp"); },
       [](auto& w) { return "qlumpy: cannot find the script file " + Quoted(w / "none.tmp"); }},
      {"bad script line",
       [&](auto& w, auto& old) {
         return args(script(w, "$DEST \"" + old.string() + "\"\n$loadbmp \"x.bmp\"\n$grab\n"));
       },
       [](auto& w) {
         return "qlumpy: " + Quoted(w / "scr.tmp") + ": line 3: unknown command $grab";
       }},
      {"missing bitmap",
       [&](auto& w, auto& old) { return args(zavexScript(w, old, w / "gone.bmp")); },
       [](auto& w) { return "qlumpy: cannot find the bitmap " + Quoted(w / "gone.bmp"); }},
      {"24-bit bitmap",
       [&](auto& w, auto& old) { return args(zavexScript(w, old, bitmap(w, truecolor))); },
       [](auto& w) {
         return "qlumpy: " + Quoted(w / "spray.bmp") +
                ": the bitmap is 24-bit; sprays must be 8-bit";
       }},
      {"bitmap of 16384 pixels",
       [&](auto& w, auto& old) {
         // Both sides are within 256; only the product 128 * 128 = 16384 is above 14336.
         return args(zavexScript(w, old, bitmap(w, testsupport::Bmp(128, 128, 8))));
       },
       [](auto& w) {
         return "qlumpy: " + Quoted(w / "spray.bmp") +
                ": the bitmap is 128 wide x 128 high = 16384 pixels; the game takes at most 14336 "
                "(a spray "
                "file of at most 20 KB)";
       }},
      {"bitmap wider than 256",
       [&](auto& w, auto& old) {
         // 272 * 16 = 4352 is well under the pixel limit, so only the long side can be the reason.
         return args(zavexScript(w, old, bitmap(w, testsupport::Bmp(272, 16, 8))));
       },
       [](auto& w) {
         return "qlumpy: " + Quoted(w / "spray.bmp") +
                ": the bitmap is 272 wide x 16 high; the game loads no side above 256";
       }},
      {"bitmap ending after its first row",
       [&](auto& w, auto& old) {
         Bytes bytes = testsupport::MakeBmp(testsupport::Bmp(64, 64, 8));
         // A row of 64 bytes needs no padding, so the pixels take 64 * 64 = 4096 bytes at the end
         // of the file. Cutting 63 * 64 = 4032 of them leaves one row.
         bytes.resize(bytes.size() - 63 * 64);
         testsupport::WriteBytes(w / "cut.bmp", bytes);
         return args(zavexScript(w, old, w / "cut.bmp"));
       },
       [](auto& w) {
         return "qlumpy: " + Quoted(w / "cut.bmp") + ": the bitmap's pixel data is truncated";
       }},
      {"bitmap is a WAD",
       [&](auto& w, auto& old) { return args(zavexScript(w, old, w / "decals.WAD")); },
       [](auto& w) {
         // The file is never created, so the answer has to come from its name, and with the
         // extension in capitals.
         return "qlumpy: " + Quoted(w / "decals.WAD") +
                " is a WAD file already; only bitmaps can be compiled";
       }},
      {"bitmap is the destination",
       [&](auto& w, auto&) {
         const fs::path bmp = bitmap(w);
         // The extra "." spells the same file differently, so comparing the two paths as text
         // would not find the match.
         return args(zavexScript(w, w / "." / "spray.bmp", bmp));
       },
       [](auto& w) {
         return "qlumpy: $loadbmp and $DEST name the same file " + Quoted(w / "spray.bmp");
       }},
      {"destination is a hard link to the bitmap",
       [&](auto& w, auto&) {
         const fs::path bmp = bitmap(w);
         // A hard link is a second name for the same file, which even fully resolved paths do not
         // reveal; writing to it could destroy the bitmap.
         fs::create_hard_link(bmp, w / "link.wad");
         return args(zavexScript(w, w / "link.wad", bmp));
       },
       [](auto& w) {
         return "qlumpy: $loadbmp and $DEST name the same file " + Quoted(w / "spray.bmp");
       }},
      {"destination folder missing",
       [&](auto& w, auto&) { return args(zavexScript(w, w / "no such" / "out.wad", bitmap(w))); },
       [](auto& w) {
         // The folder in the message is the destination's own: that is where the temporary file
         // goes.
         return "qlumpy: cannot create a temporary file in " + Quoted(w / "no such") +
                ": No such file or directory";
       }},
      {"destination is a folder",
       [&](auto& w, auto&) {
         fs::create_directory(w / "sub");
         return args(zavexScript(w, w / "sub", bitmap(w)));
       },
       [](auto& w) { return "qlumpy: $DEST names a folder " + Quoted(w / "sub"); }},
  };

  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that files of the one before can neither satisfy a lookup nor show
    // up in the listings.
    fs::remove_all(m_work);
    fs::create_directories(m_work);
    const fs::path oldWad = m_work / "pldecal.wad";
    const std::string oldContent = "the wad that was there before";
    WriteText(oldWad, oldContent);
    // Runs after the old WAD is written and before the snapshots below, which therefore include
    // the files it makes.
    const std::vector<std::string> arguments = c.setup(m_work, oldWad);
    // Every file the case made, with its bytes: all must come through untouched.
    std::vector<std::pair<fs::path, std::string>> before;
    for (const auto& entry : fs::recursive_directory_iterator(m_work))
      if (entry.is_regular_file()) before.emplace_back(entry.path(), ReadText(entry.path()));
    // The saved contents cannot reveal an added file; this listing can.
    const std::set<std::string> filesBefore = WorkFiles();

    const Result r = RunTool(arguments);
    EXPECT_EQ(r.status, 1);
    const std::string expected = c.error(m_work);
    EXPECT_EQ(r.err, expected + "\n");
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_TRUE(r.err.ends_with('\n'));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(WorkFiles(), filesBefore);
    for (const auto& [path, content] : before)
      EXPECT_EQ(ReadText(path), content) << path;
  }
}

} // namespace
#ifndef _WIN32
// A disk that fills while the WAD is written: the complaint keeps the system's reason, so the
// player reads why ("File too large" here, "No space left on device" on a full disk).
TEST_F(ToolTest, AWriteThatFailsSaysWhy) {
  const fs::path bitmap = m_work / "spray.bmp";
  // The picture's 64 * 32 = 2048 pixels alone need more room than the limit below allows, so the
  // write is sure to hit it.
  testsupport::WriteBmp(bitmap, SpraySpec());
  const fs::path wad = m_work / "out.wad";
  const fs::path script = WriteScript(wad, bitmap);
  // RunTool cannot set the limit, so the command is put together here. The two words after the sh
  // text become $0 and $1, the program and the script, and exec turns the limited shell into the
  // tool, which keeps the limit and the ignored signal.
  const fs::path err = m_root / "stderr.txt";
  // Files of at most one 512-byte block; the signal that would end the tool is ignored, so the
  // write fails with an error number instead.
  const std::string command = "sh -c 'trap \"\" XFSZ; ulimit -f 1; exec \"$0\" \"$1\"' '" +
                              std::string(QLUMPY_EXE) + "' '" + script.string() + "' 2>'" +
                              err.string() + "'";
  const int raw = std::system(command.c_str());
  // A tool killed by the signal would fail here; it has to notice the failed write and exit by
  // itself.
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) != 0);
  const std::string said = ReadText(err);
  // The two parts are looked for separately, because the file name between them is not part of the
  // check.
  EXPECT_NE(said.find("cannot write "), std::string::npos) << said;
  EXPECT_NE(said.find(": File too large"), std::string::npos) << said;
  // A failed write must not leave a partial WAD under the destination's name.
  EXPECT_FALSE(fs::exists(wad));
}
#endif

} // namespace qlumpy
