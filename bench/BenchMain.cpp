// zavex_bench: runs the benchmarks, then prints the table of Zavex's times against their floors
// and the goals, and writes it as Markdown when asked (--zavex_results=FILE).
#include "bench/BenchSupport.h"
#include "bench/Collections.h"

#include <QApplication>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <sched.h>

namespace {

enum class GoalKind { Ratio, ExtraMiB };

struct Goal {
  const char* benchmark; // the function and its arguments, as "BM_StartUp/10"
  const char* what;
  const char* fixture; // when the benchmark sets no label of its own
  const char* floor;
  GoalKind kind;
  double limit;
};

constexpr const char* kSprayFloor = "directory scan + case-insensitive sort of the names";
constexpr const char* kModFloor =
    "directory scan + one folder test per entry + one liblist.gam read per mod";
constexpr const char* kGamesFloor = "the mod list's floor + one tempdecal.wad read per row shown";
constexpr const char* kStartUpFloor =
    "empty start-up + the two listing floors, one after the other or side by side";
constexpr const char* kSelectFloor =
    "loading the file with QImageReader + drawing it once with QPainter at its size into a "
    "surface of the preview's size";
constexpr const char* kDurableFloor = "write every file, one syncfs, rename every file, one syncfs";

const Goal kGoals[] = {
    {"BM_FillSprayList/1", "filling the spray list, 1x", "", kSprayFloor, GoalKind::Ratio, 1.5},
    {"BM_FillSprayList/3", "filling the spray list, 3x", "", kSprayFloor, GoalKind::Ratio, 1.5},
    {"BM_FillSprayList/10", "filling the spray list, 10x", "", kSprayFloor, GoalKind::Ratio, 1.5},
    {"BM_BuildModList/1", "building the mod list, 1x", "", kModFloor, GoalKind::Ratio, 2.0},
    {"BM_BuildModList/3", "building the mod list, 3x", "", kModFloor, GoalKind::Ratio, 2.0},
    {"BM_BuildModList/10", "building the mod list, 10x", "", kModFloor, GoalKind::Ratio, 2.0},
    {"BM_BuildModListWithGames/1", "the mod list with game names and installed sprays, 1x", "",
     kGamesFloor, GoalKind::Ratio, 2.0},
    {"BM_BuildModListWithGames/3", "the mod list with game names and installed sprays, 3x", "",
     kGamesFloor, GoalKind::Ratio, 2.0},
    {"BM_BuildModListWithGames/10", "the mod list with game names and installed sprays, 10x", "",
     kGamesFloor, GoalKind::Ratio, 2.0},
    {"BM_SelectBitmap/112/96", "selecting a bitmap, until the preview is painted", "", kSelectFloor,
     GoalKind::Ratio, 1.5},
    {"BM_SelectBitmap/1120/960", "selecting a large bitmap, until the preview is painted", "",
     kSelectFloor, GoalKind::Ratio, 1.5},
    {"BM_QlumpyProcess", "qlumpy compiling a bitmap (whole process)",
     "112 x 96, 8-bit, 255 colours of clouds, a gradient and noise (a typical spray), into the "
     "empty file the program reserves for it",
     "starting and waiting for /bin/true", GoalKind::Ratio, 2.0},
    {"BM_CreateSpraysOneIntoAll/32", "Create Sprays, one bitmap into 32 mods", "",
     "1 qlumpy run + 64 files: write every file, one syncfs, rename every file, one syncfs",
     GoalKind::Ratio, 1.2},
    {"BM_CreateSpraysOneIntoAll/300", "Create Sprays, one bitmap into 300 mods", "",
     "1 qlumpy run + 600 files: write every file, one syncfs, rename every file, one syncfs",
     GoalKind::Ratio, 1.2},
    {"BM_CreateSpraysOneIntoAll/3000", "Create Sprays, one bitmap into 3,000 mods", "",
     "1 qlumpy run + 6,000 files: write every file, one syncfs, rename every file, one syncfs",
     GoalKind::Ratio, 1.2},
    {"BM_CreateSprays", "Create Sprays, 32 mods, 16 bitmaps and 16 WADs", "",
     "16 qlumpy runs + 64 files: write every file, one syncfs, rename every file, one syncfs",
     GoalKind::Ratio, 2.0},
    {"BM_StartUp/1", "start-up to the shown window, 1x", "", kStartUpFloor, GoalKind::Ratio, 1.3},
    {"BM_StartUp/3", "start-up to the shown window, 3x", "", kStartUpFloor, GoalKind::Ratio, 1.3},
    {"BM_StartUp/10", "start-up to the shown window, 10x", "", kStartUpFloor, GoalKind::Ratio, 1.3},
    {"BM_StartUp/1", "peak memory of that start-up, 1x", "", "the empty start-up",
     GoalKind::ExtraMiB, 15.0},
    {"BM_StartUp/3", "peak memory of that start-up, 3x", "", "the empty start-up",
     GoalKind::ExtraMiB, 15.0},
    {"BM_StartUp/10", "peak memory of that start-up, 10x", "", "the empty start-up",
     GoalKind::ExtraMiB, 15.0},
};

using Runs = std::map<std::string, benchmark::BenchmarkReporter::Run>;

// Keeps the runs for the table while the console shows them as usual.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) m_runs[Key(run)] = run;
    ConsoleReporter::ReportRuns(runs);
  }
  const Runs& AllRuns() const { return m_runs; }

private:
  static std::string Key(const Run& run) {
    const auto& name = run.run_name;
    return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
  }
  Runs m_runs;
};

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1)
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  else if (seconds >= 1e-3)
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else
    std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
  return text;
}

std::string Fixed(double value, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

double Counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
  const auto found = run.counters.find(name);
  return found == run.counters.end() ? 0 : found->second.value;
}

struct Row {
  std::string what, fixture, floor, zavex, floorValue, ratio, quartiles, goal, holds;
};

const benchmark::BenchmarkReporter::Run* Find(const Runs& runs, const std::string& key) {
  const auto found = runs.find(key);
  return found == runs.end() || found->second.error_occurred ? nullptr : &found->second;
}

std::vector<Row> MakeRows(const Runs& runs, bool& allHold) {
  std::vector<Row> rows;
  allHold = true;
  for (const Goal& goal : kGoals) {
    const auto found = runs.find(goal.benchmark);
    if (found == runs.end()) continue; // filtered out of this run
    const auto& run = found->second;
    Row row;
    row.what = goal.what;
    row.fixture = run.report_label.empty() ? goal.fixture : run.report_label;
    row.floor = goal.floor;
    bool holds = false;
    if (run.error_occurred) {
      row.zavex = row.floorValue = row.ratio = "error";
      row.holds = "no: " + run.error_message;
    } else if (goal.kind == GoalKind::Ratio) {
      // The goal is judged on the median of the paired ratios; the quartiles show how far the
      // pairs spread on this machine.
      const double ratio = Counter(run, bench::kRatio);
      row.zavex = Duration(Counter(run, bench::kZavexSeconds));
      row.floorValue = Duration(Counter(run, bench::kFloorSeconds));
      row.ratio = Fixed(ratio, "%.2fx");
      row.quartiles = Fixed(Counter(run, bench::kRatioLow), "%.2fx") + " - " +
                      Fixed(Counter(run, bench::kRatioHigh), "%.2fx");
      row.goal = "at most " + Fixed(goal.limit, "%.1fx");
      holds = ratio <= goal.limit;
    } else {
      const double extra = Counter(run, bench::kExtraMiB);
      row.zavex = Fixed(Counter(run, bench::kZavexMiB), "%.1f MiB");
      row.floorValue = Fixed(Counter(run, bench::kFloorMiB), "%.1f MiB");
      row.ratio = Fixed(extra, "%+.1f MiB");
      row.quartiles = Fixed(Counter(run, bench::kExtraMiBLow), "%+.1f") + " - " +
                      Fixed(Counter(run, bench::kExtraMiBHigh), "%+.1f MiB");
      row.goal = "at most +" + Fixed(goal.limit, "%.0f MiB");
      holds = extra <= goal.limit;
    }
    if (row.holds.empty()) row.holds = holds ? "yes" : "no";
    allHold = allHold && holds;
    rows.push_back(row);
  }
  return rows;
}

std::string MarkdownTable(const std::vector<Row>& rows) {
  std::ostringstream out;
  out << "| what | fixture | Zavex | floor (measured beside it) | floor time | ratio (median of "
         "pairs) | its quartiles | goal | holds |\n"
      << "|---|---|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows)
    out << "| " << r.what << " | " << r.fixture << " | " << r.zavex << " | " << r.floor << " | "
        << r.floorValue << " | " << r.ratio << " | " << r.quartiles << " | " << r.goal << " | "
        << r.holds << " |\n";
  return out.str();
}

// How the collection's operations grow from 1x to 10x, for the notes under the table.
std::string CurveNotes(const Runs& runs) {
  struct Curve {
    const char* what;
    const char* benchmark;
    std::string (*value)(const benchmark::BenchmarkReporter::Run&, double& number);
    const char* expected;
    double expectedGrowth;
  };
  using RunRef = const benchmark::BenchmarkReporter::Run&;
  const Curve curves[] = {
      {"filling the spray list", "BM_FillSprayList",
       [](RunRef run, double& n) { return Duration(n = Counter(run, bench::kZavexSeconds)); },
       "n log n", 12.5},
      {"its floor (scan + sort)", "BM_FillSprayList",
       [](RunRef run, double& n) { return Duration(n = Counter(run, bench::kFloorSeconds)); },
       "n log n", 12.5},
      {"building the mod list", "BM_BuildModList",
       [](RunRef run, double& n) { return Duration(n = Counter(run, bench::kZavexSeconds)); },
       "linear", 10},
      {"its floor (scan, folder tests, liblist.gam reads)", "BM_BuildModList",
       [](RunRef run, double& n) { return Duration(n = Counter(run, bench::kFloorSeconds)); },
       "linear", 10},
      {"start-up, less the empty start-up", "BM_StartUp",
       [](RunRef run, double& n) {
         return Duration(n = Counter(run, bench::kZavexSeconds) - Counter(run, "empty_s"));
       },
       "n log n (the spray list)", 12.5},
      {"peak memory, less the empty start-up's", "BM_StartUp",
       [](RunRef run, double& n) {
         n = Counter(run, bench::kExtraMiB);
         return Fixed(n, "%+.1f MiB");
       },
       "linear", 10},
  };
  std::ostringstream out;
  out << "How each grows with the collection (1x: " << bench::Count(bench::kSpraysPerScale)
      << " sprays and " << bench::Count(bench::kModsPerScale)
      << " mods; 3x and 10x: three and ten times as many of each):\n\n"
      << "| what | 1x | 3x | 10x | 10x over 1x | if it grew as | that would be |\n"
      << "|---|---|---|---|---|---|---|\n";
  bool any = false;
  for (const Curve& curve : curves) {
    std::string cells[3];
    double values[3] = {0, 0, 0};
    bool complete = true;
    const int scales[3] = {1, 3, 10};
    for (int i = 0; i < 3; ++i) {
      const auto* run = Find(runs, std::string(curve.benchmark) + "/" + std::to_string(scales[i]));
      if (run == nullptr) {
        cells[i] = "-";
        complete = false;
        continue;
      }
      cells[i] = curve.value(*run, values[i]);
      any = true;
    }
    const std::string growth =
        complete && values[0] > 0 ? Fixed(values[2] / values[0], "%.1fx") : "-";
    out << "| " << curve.what << " | " << cells[0] << " | " << cells[1] << " | " << cells[2]
        << " | " << growth << " | " << curve.expected << " | "
        << Fixed(curve.expectedGrowth, "%.1fx") << " |\n";
  }
  return any ? out.str() : std::string();
}

// What nproc says: the cores this process may run on.
int AvailableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}

std::string CpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      const auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
  }
  return "unknown";
}

// Where the start-up time goes, for the notes under the table.
std::string StartUpNotes(const Runs& runs) {
  std::ostringstream rows;
  for (const int scale : {1, 3, 10}) {
    const auto* run = Find(runs, "BM_StartUp/" + std::to_string(scale));
    if (run == nullptr) continue;
    const double full = Counter(*run, bench::kZavexSeconds);
    const double inside = Counter(*run, "zavex_inside_s");
    rows << "| " << run->report_label << " | " << Duration(full) << " | " << Duration(inside)
         << " | " << Duration(full - inside) << " | " << Duration(Counter(*run, "empty_s")) << " | "
         << Duration(Counter(*run, "floor_inside_s")) << " | "
         << Duration(Counter(*run, "spray_floor_s")) << " | "
         << Duration(Counter(*run, "mod_floor_s")) << " | "
         << Duration(Counter(*run, "listing_floor_s")) << " |\n";
  }
  if (rows.str().empty()) return {};
  std::ostringstream out;
  out << "Start-up, measured from the parent (spawn to exit) and inside the child (from the "
         "first line of main() to the exposed window), beside the empty start-up and the two "
         "listing floors that make up its floor: each on its own, and the two side by side on "
         "two threads, as the program reads them; the floor takes the quicker way:\n\n"
      << "| fixture | whole process | inside main() | before main() and exit | empty start-up "
         "| its inside main() | spray listing floor | mod listing floor | both side by side |\n"
      << "|---|---|---|---|---|---|---|---|---|\n"
      << rows.str();
  return out.str();
}

// How Create Sprays grows with the mods it installs, for the notes under the table.
std::string CreateSpraysNotes(const Runs& runs) {
  std::ostringstream rows;
  for (const int mods : {32, 300, 3000}) {
    const auto* run = Find(runs, "BM_CreateSpraysOneIntoAll/" + std::to_string(mods));
    if (run == nullptr) continue;
    const double zavex = Counter(*run, bench::kZavexSeconds);
    const double floor = Counter(*run, bench::kFloorSeconds);
    const double tool = Counter(*run, "tool_run_s");
    rows << "| " << bench::Count(mods) << " | " << Duration(zavex) << " | " << Duration(floor)
         << " | " << Duration(tool) << " | " << Duration((zavex - tool) / mods) << " | "
         << Duration((floor - tool) / mods) << " | " << Fixed(Counter(*run, bench::kRatio), "%.2fx")
         << " |\n";
  }
  if (rows.str().empty()) return {};
  std::ostringstream out;
  out << "Create Sprays writes two files into each mod, pldecal.wad and tempdecal.wad, each "
         "through a temporary beside it, so that no failure, kill or crash leaves a mod with an "
         "empty or half-written spray. Its floor does the same durable work at the least: the "
         "one qlumpy run, then every file written (read-only from the start), one syncfs, every "
         "file renamed over the old one, one syncfs, on up to 16 threads. One bitmap into more "
         "and more mods (medians; the time per mod leaves out the tool's run):\n\n"
      << "| mods | Create Sprays | floor | one qlumpy run in the floor | Create Sprays per mod | "
         "floor per mod | ratio (median of pairs) |\n"
      << "|---|---|---|---|---|---|---|\n"
      << rows.str();
  return out.str();
}

std::vector<std::string> Notes(const Runs& runs) {
  return {CurveNotes(runs), CreateSpraysNotes(runs), StartUpNotes(runs)};
}

// The part of the results that the README's performance section shows, between these lines;
// scripts/bench --update puts it there in place of the last run's.
constexpr const char* kReadmeBegin = "<!-- benchmark results: begin -->";
constexpr const char* kReadmeEnd = "<!-- benchmark results: end -->";

void WriteResults(const std::string& path, const std::vector<Row>& rows, const Runs& runs) {
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%e %B %Y", std::localtime(&now));
  std::ofstream out(path);
  out << "# Benchmark results\n\n"
      << "Latest run of `scripts/bench` (Release build, Google Benchmark, offscreen Qt "
         "platform). Each row times Zavex's operation and, in the same run and in turns with "
         "it, the floor beside it. Its ratio is the median of the ratios of those pairs, the "
         "quartiles beside it; a goal holds when that median is within it. The times shown are "
         "each side's median. 1x is the usual collection of "
      << bench::Count(bench::kSpraysPerScale) << " sprays and "
      << bench::Count(bench::kModsPerScale)
      << " mods; 3x and 10x hold three and ten times as many of each.\n\n"
      << kReadmeBegin << "\n"
      << "Latest run, " << (date[0] == ' ' ? date + 1 : date) << ", " << AvailableCores()
      << " cores (" << CpuModel() << "):\n\n"
      << MarkdownTable(rows) << "\n";
  const std::vector<std::string> notes = Notes(runs);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    // The start-up's details stay here; the README shows the table and the curves.
    if (i + 1 == notes.size()) out << kReadmeEnd << "\n\n";
    if (!notes[i].empty()) out << notes[i] << "\n";
  }
}

} // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], bench::kStartupChildArg) == 0) {
    int childArgc = 1;
    bench::RunStartupChild(childArgc, argv, argv[2]);
  }
  // Window code without a display; the start-up children inherit it.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

  std::string resultsPath;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const char* prefix = "--zavex_results=";
    if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
      resultsPath = argv[i] + std::strlen(prefix);
    else
      argv[kept++] = argv[i];
  }
  argc = kept;

  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bool allHold = true;
  const std::vector<Row> rows = MakeRows(reporter.AllRuns(), allHold);
  std::printf("\n%s", MarkdownTable(rows).c_str());
  for (const std::string& notes : Notes(reporter.AllRuns()))
    if (!notes.empty()) std::printf("\n%s", notes.c_str());
  if (!resultsPath.empty()) {
    WriteResults(resultsPath, rows, reporter.AllRuns());
    std::printf("\nWritten to %s\n", resultsPath.c_str());
  }
  return allHold ? 0 : 1;
}
