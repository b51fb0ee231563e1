// Loading a world-size database from its text and its binary files: the
// generator writes both forms once (in a child process) into a folder of
// this process's own, with a second directory of the same files (hard links)
// to switch to.
// - Reload: each iteration loads the same directory again.
// - Switch: each iteration loads the other directory, as a database switch
//   does.
// - FirstLoad: each iteration loads the directory once in a fresh child
//   process with an empty store, where the arena's pages and the files'
//   pages are mapped for the first time; it reports the load's page faults,
//   the resident memory before the load and the process's peak.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files.h"
#include "generator.h"
#include "ndb/loader.h"

namespace {

namespace fs = std::filesystem;

// The generated directories, removed when the process ends.
class World {
 public:
  World() {
    std::string templ = (fs::temp_directory_path() / "tarven-ndb-load-bench-XXXXXX").string();
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return;
    root_ = buf.data();
    // Generated in a child process: the generator's memory never becomes
    // part of this one, whose loads are measured.
    const pid_t pid = fork();
    if (pid == 0) {
      NdbGenerate(NdbDatabase, NdbGenOptions{});
      std::string error;
      const bool ok = NdbGenWriteFiles(NdbDatabase, root_.string(), &error);
      if (!ok) std::fprintf(stderr, "cannot write %s\n", error.c_str());
      _exit(ok ? 0 : 1);
    }
    waitpid(pid, nullptr, 0);
    for (const char* form : {"text", "binary"}) {
      const fs::path other = root_ / (std::string(form) + "2");
      fs::create_directory(other);
      for (const auto& file : fs::directory_iterator(root_ / form))
        fs::create_hard_link(file.path(), other / file.path().filename());
    }
  }
  ~World() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  std::string Dir(const std::string& form) const { return (root_ / form).string(); }

 private:
  fs::path root_;
};

const World& TheWorld() {
  static const World world;
  return world;
}

struct FirstLoad {
  double ms = -1;
  double cpuMs = -1;  // processor time of the load, user and system
  long faults = -1;   // minor and major page faults of the load
  long peakKb = -1;   // resident high-water mark of the process
  long baseKb = -1;   // resident memory of the process before the load
};

long StatusKb(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + std::strlen(key), nullptr, 10);
  return -1;
}

long Faults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

double CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

// A process that loads dir once.
FirstLoad MeasureFirstLoad(const std::string& dir) {
  int fd[2];
  if (pipe(fd) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    NDBload(nullptr);
    std::ofstream("/proc/self/clear_refs") << "5";  // reset the high-water mark
    FirstLoad r;
    r.baseKb = StatusKb("VmRSS:");
    const long faults = Faults();
    const double cpu = CpuMs();
    const auto start = std::chrono::steady_clock::now();
    NDBload(dir.c_str());
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.cpuMs = CpuMs() - cpu;
    r.faults = Faults() - faults;
    r.peakKb = StatusKb("VmHWM:");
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

void Reload(benchmark::State& state, const char* form) {
  const std::string dir = TheWorld().Dir(form);
  NDBload(dir.c_str());  // the arena then has its size
  for (auto _ : state) {
    const int ok = NDBload(dir.c_str());
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("load failed");
  }
  state.counters["arena_MB"] = static_cast<double>(NdbDatabase.arena.BytesReserved()) / (1024.0 * 1024.0);
  NDBload(nullptr);
}

void Switch(benchmark::State& state, const char* form) {
  const std::string dirs[] = {TheWorld().Dir(form), TheWorld().Dir(std::string(form) + "2")};
  NDBload(dirs[1].c_str());
  size_t next = 0;
  for (auto _ : state) {
    const int ok = NDBload(dirs[next].c_str());
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("load failed");
    next ^= 1;
  }
  NDBload(nullptr);
}

void First(benchmark::State& state, const char* form) {
  const std::string dir = TheWorld().Dir(form);
  NDBload(nullptr);
  FirstLoad last;
  double cpuMs = 0;
  for (auto _ : state) {
    last = MeasureFirstLoad(dir);
    if (last.ms < 0) state.SkipWithError("child failed");
    state.SetIterationTime(last.ms / 1000.0);
    cpuMs += last.cpuMs;
  }
  state.counters["cpu_ms"] = cpuMs / static_cast<double>(state.iterations());
  state.counters["faults"] = static_cast<double>(last.faults);
  state.counters["peak_MB"] = static_cast<double>(last.peakKb) / 1024.0;
  state.counters["base_MB"] = static_cast<double>(last.baseKb) / 1024.0;
}

void BM_ReloadWorldBinary(benchmark::State& state) { Reload(state, "binary"); }
void BM_SwitchWorldBinary(benchmark::State& state) { Switch(state, "binary"); }
void BM_FirstLoadWorldBinary(benchmark::State& state) { First(state, "binary"); }
void BM_ReloadWorldText(benchmark::State& state) { Reload(state, "text"); }
void BM_SwitchWorldText(benchmark::State& state) { Switch(state, "text"); }
void BM_FirstLoadWorldText(benchmark::State& state) { First(state, "text"); }

BENCHMARK(BM_ReloadWorldBinary)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SwitchWorldBinary)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FirstLoadWorldBinary)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_ReloadWorldText)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SwitchWorldText)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(BM_FirstLoadWorldText)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace
