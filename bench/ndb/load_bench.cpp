// Loading a world-size database from its text and its binary files: the
// generator writes both forms once into a scratch folder; each iteration
// loads the whole directory again, as a database switch does. The peak memory
// and the time of a first load into a fresh process are measured in a child
// process, so that the generator's own memory does not count.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "files.h"
#include "generator.h"
#include "ndb/loader.h"

namespace {

const std::string& WorldDir() {
  static const std::string dir = [] {
    const auto path = std::filesystem::temp_directory_path() / "tarven-ndb-load-bench";
    std::filesystem::remove_all(path);
    NdbGenerate(NdbDatabase, NdbGenOptions{});
    std::string error;
    if (!NdbGenWriteFiles(NdbDatabase, path.string(), &error))
      std::fprintf(stderr, "cannot write %s\n", error.c_str());
    NDBload(nullptr);
    return path.string();
  }();
  return dir;
}

struct FirstLoad {
  long peakKb = -1;  // resident high-water mark
  double ms = -1;
};

// A process that loads dir once.
FirstLoad MeasureFirstLoad(const std::string& dir) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    NDBload(nullptr);
    std::ofstream("/proc/self/clear_refs") << "5";  // reset the high-water mark
    const auto start = std::chrono::steady_clock::now();
    NDBload(dir.c_str());
    FirstLoad r;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmHWM:", 0) == 0) r.peakKb = std::strtol(line.c_str() + 6, nullptr, 10);
    (void)!write(fd[1], &r, sizeof r);
    _exit(0);
  }
  close(fd[1]);
  FirstLoad r;
  (void)!read(fd[0], &r, sizeof r);
  close(fd[0]);
  waitpid(pid, nullptr, 0);
  return r;
}

void Load(benchmark::State& state, const char* form) {
  const std::string dir = WorldDir() + "/" + form;
  for (auto _ : state) {
    const int ok = NDBload(dir.c_str());
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("load failed");
  }
  const FirstLoad first = MeasureFirstLoad(dir);
  state.counters["peak_MB"] = static_cast<double>(first.peakKb) / 1024.0;
  state.counters["first_load_ms"] = first.ms;
  state.counters["arena_MB"] = static_cast<double>(NdbDatabase.arena.BytesReserved()) / (1024.0 * 1024.0);
  NDBload(nullptr);
}

void BM_LoadWorldText(benchmark::State& state) { Load(state, "text"); }
void BM_LoadWorldBinary(benchmark::State& state) { Load(state, "binary"); }

BENCHMARK(BM_LoadWorldText)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(BM_LoadWorldBinary)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
