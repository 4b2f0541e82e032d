// zavex_bench: runs the benchmarks, then prints the table of Zavex's times against their floors
// and the goals, and writes it as Markdown when asked (--zavex_results=FILE).
#include "bench/BenchSupport.h"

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
  const char* benchmark;
  const char* what;
  const char* floor;
  GoalKind kind;
  double limit;
};

const Goal kGoals[] = {
    {"BM_FillSprayList", "FillSprayList, 5,000 .bmp + 5,000 .wad + 1,000 other files",
     "directory scan + sort of the names", GoalKind::Ratio, 3.0},
    {"BM_BuildModList", "BuildModList, 300 folders (200 with cl_dlls) + 50 retail mods",
     "directory scan + one folder test per entry", GoalKind::Ratio, 3.0},
    {"BM_SelectBitmap", "selecting a 112 x 96 8-bit bitmap", "loading the file with QImageReader",
     GoalKind::Ratio, 2.0},
    {"BM_QlumpyProcess", "qlumpy compiling a 112 x 96 bitmap (whole process)",
     "starting and waiting for /bin/true", GoalKind::Ratio, 3.0},
    {"BM_CreateSprays", "Create Sprays, 32 mods (16 bitmaps, 16 WADs)",
     "16 qlumpy runs + 16 file copies", GoalKind::Ratio, 1.5},
    {"BM_StartUp", "start-up to the shown window, 10,000 sprays + 300 mods",
     "the same with empty folders", GoalKind::Ratio, 2.0},
    {"BM_StartUp", "peak memory of that start-up", "the same with empty folders",
     GoalKind::ExtraMiB, 30.0},
};

// Keeps the runs for the table while the console shows them as usual.
class CCollectingReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) m_runs[run.run_name.function_name] = run;
    ConsoleReporter::ReportRuns(runs);
  }
  const std::map<std::string, Run>& Runs() const { return m_runs; }

private:
  std::map<std::string, Run> m_runs;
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
  std::string what, floor, zavex, floorValue, ratio, goal, holds;
};

std::vector<Row> MakeRows(const std::map<std::string, benchmark::BenchmarkReporter::Run>& runs,
                          bool& allHold) {
  std::vector<Row> rows;
  allHold = true;
  for (const Goal& goal : kGoals) {
    const auto found = runs.find(goal.benchmark);
    if (found == runs.end()) continue; // filtered out of this run
    const auto& run = found->second;
    Row row{goal.what, goal.floor, "", "", "", "", ""};
    bool holds = false;
    if (run.error_occurred) {
      row.zavex = row.floorValue = row.ratio = "error";
      row.holds = "no: " + run.error_message;
    } else if (goal.kind == GoalKind::Ratio) {
      const double ratio = Counter(run, bench::kRatio);
      row.zavex = Duration(Counter(run, bench::kZavexSeconds));
      row.floorValue = Duration(Counter(run, bench::kFloorSeconds));
      row.ratio = Fixed(ratio, "%.2fx");
      row.goal = "at most " + Fixed(goal.limit, "%.1fx");
      holds = ratio <= goal.limit;
    } else {
      const double zavex = Counter(run, bench::kZavexMiB);
      const double floor = Counter(run, bench::kFloorMiB);
      row.zavex = Fixed(zavex, "%.1f MiB");
      row.floorValue = Fixed(floor, "%.1f MiB");
      row.ratio = Fixed(zavex - floor, "+%.1f MiB");
      row.goal = "at most +" + Fixed(goal.limit, "%.0f MiB");
      holds = zavex - floor <= goal.limit;
    }
    if (row.holds.empty()) row.holds = holds ? "yes" : "no";
    allHold = allHold && holds;
    rows.push_back(row);
  }
  return rows;
}

std::string MarkdownTable(const std::vector<Row>& rows) {
  std::ostringstream out;
  out << "| what | Zavex | floor (measured beside it) | floor time | ratio | goal | holds |\n"
      << "|---|---|---|---|---|---|---|\n";
  for (const Row& r : rows)
    out << "| " << r.what << " | " << r.zavex << " | " << r.floor << " | " << r.floorValue << " | "
        << r.ratio << " | " << r.goal << " | " << r.holds << " |\n";
  return out.str();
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
std::string StartUpNotes(const std::map<std::string, benchmark::BenchmarkReporter::Run>& runs) {
  const auto found = runs.find("BM_StartUp");
  if (found == runs.end() || found->second.error_occurred) return {};
  const auto& run = found->second;
  const double full = Counter(run, bench::kZavexSeconds);
  const double empty = Counter(run, bench::kFloorSeconds);
  const double fullInside = Counter(run, "zavex_inside_s");
  const double emptyInside = Counter(run, "floor_inside_s");
  std::ostringstream out;
  out << "Start-up, measured from the parent (spawn to exit) and inside the child (from the "
         "first line of main() to the exposed window):\n\n"
      << "| fixture | whole process | inside main() | before main() and exit |\n"
      << "|---|---|---|---|\n"
      << "| 10,000 sprays + 300 mods | " << Duration(full) << " | " << Duration(fullInside) << " | "
      << Duration(full - fullInside) << " |\n"
      << "| empty folders | " << Duration(empty) << " | " << Duration(emptyInside) << " | "
      << Duration(empty - emptyInside) << " |\n";
  return out.str();
}

// What the file replacements cost in the Create Sprays run, for the notes under the table.
std::string
CreateSpraysNotes(const std::map<std::string, benchmark::BenchmarkReporter::Run>& runs) {
  const auto found = runs.find("BM_CreateSprays");
  if (found == runs.end() || found->second.error_occurred) return {};
  const auto& run = found->second;
  const double zavex = Counter(run, bench::kZavexSeconds);
  const double floor = Counter(run, bench::kFloorSeconds);
  const double safe = Counter(run, "safe_copies_s");
  const double plain = Counter(run, "plain_copies_s");
  std::ostringstream out;
  out << "Create Sprays writes 32 pldecal.wad files, each through a flushed temporary renamed "
         "over the old file; the floor copies 16 files plainly. The same 32 writes, timed "
         "beside it in the same run:\n\n"
      << "| 32 writes of a 15 KB WAD | time |\n|---|---|\n"
      << "| through the program's safe replacement | " << Duration(safe) << " |\n"
      << "| as plain copies | " << Duration(plain) << " |\n\n"
      << "Create Sprays less the difference: " << Duration(zavex - (safe - plain)) << ", "
      << Fixed((zavex - (safe - plain)) / floor, "%.2fx") << " the floor. Each safe write costs "
      << Duration((safe - plain) / 32)
      << " more than a plain copy: the temporary is flushed to the disk before it is renamed "
         "over the old file, and the folder after, so that no failure, kill or crash leaves a "
         "mod with an empty or half-written pldecal.wad.\n\n"
      << "Beyond the floor's work, each bitmap spray also reserves its script and temporary WAD "
         "in the program folder (two new files), writes the script, checks the tool's WAD, "
         "writes the mod's pldecal.wad through a third new file and deletes the two "
         "temporaries; each WAD spray writes through one new file. A profile of this benchmark "
         "(perf) put two thirds of its time in the kernel, mostly creating files (ext4 inode "
         "allocation) and flushing them, and little in the program's own code.\n";
  return out.str();
}

void WriteResults(const std::string& path, const std::vector<Row>& rows,
                  const std::map<std::string, benchmark::BenchmarkReporter::Run>& runs) {
  const std::time_t now = std::time(nullptr);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d", std::localtime(&now));
  std::ofstream out(path);
  out << "# Benchmark results\n\n"
      << "Latest run of `scripts/bench` (Release build, Google Benchmark, offscreen Qt "
         "platform). Each row times Zavex's operation and, in the same run, the floor beside "
         "it; the times are medians over the iterations.\n\n"
      << "- date: " << date << "\n"
      << "- machine: " << AvailableCores() << " cores (nproc), " << CpuModel() << "\n\n"
      << MarkdownTable(rows) << "\n";
  for (const std::string& notes : {CreateSpraysNotes(runs), StartUpNotes(runs)})
    if (!notes.empty()) out << notes << "\n";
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
  CCollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();

  bool allHold = true;
  const std::vector<Row> rows = MakeRows(reporter.Runs(), allHold);
  std::printf("\n%s", MarkdownTable(rows).c_str());
  for (const std::string& notes :
       {CreateSpraysNotes(reporter.Runs()), StartUpNotes(reporter.Runs())})
    if (!notes.empty()) std::printf("\n%s", notes.c_str());
  if (!resultsPath.empty()) {
    WriteResults(resultsPath, rows, reporter.Runs());
    std::printf("\nWritten to %s\n", resultsPath.c_str());
  }
  return allHold ? 0 : 1;
}
