// Checks per second through capture-checks: the scanner half alone (--no-upload: capture,
// code line, image files, manifest) and the whole road (each check also sent with SendCheck
// to the local check acceptor over HTTPS), so that the cost of each half shows. The program
// runs as a subprocess, as a person runs it; its start-up is part of each iteration.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "https_service.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;

// Starts the program with its output dropped.
pid_t Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (pid <= 0) return -1;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The run's folder (the controls' registry, the acceptor's files and what the host writes)
// and the check acceptor on 127.0.0.1 in it, for the whole run; the acceptor stops before
// the folder is removed.
struct Run {
  Run() : dir(fs::temp_directory_path() / ("road-bench-" + std::to_string(getpid()))) {
    fs::create_directories(dir);
    setenv("WINPLAT_REGISTRY", (dir / "registry.db").c_str(), 1);
    try {
      acceptor = std::make_unique<upload_test::HttpsService>(dir / "acceptor");
    } catch (const std::exception&) {
      return;  // the whole road is skipped
    }
    setenv("REMITRA_CA_BUNDLE", acceptor->ca_bundle().c_str(), 1);
    host = "localhost:" + std::to_string(acceptor->port(upload_test::Listener::Good));
  }
  ~Run() {
    acceptor.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  const fs::path dir;
  std::unique_ptr<upload_test::HttpsService> acceptor;
  std::string host;  // "" when the acceptor did not start
};

Run& TheRun() {
  static Run run;
  return run;
}

void RunRoad(benchmark::State& state, bool upload) {
  const Run& run = TheRun();
  if (upload && run.host.empty()) {
    state.SkipWithError("the check acceptor did not start");
    return;
  }
  const int deck = static_cast<int>(state.range(0));
  const fs::path out = run.dir / (upload ? "whole" : "scanner");
  std::vector<std::string> args = {(fs::path(ROAD_BENCH_BIN_DIR) / "capture-checks").string(),
                                   "--count", std::to_string(deck), "--out", out.string()};
  if (upload) {
    args.insert(args.end(), {"--host", run.host});
  } else {
    args.push_back("--no-upload");
  }
  for (auto _ : state) {
    if (Wait(Spawn(args)) != 0) {
      state.SkipWithError("capture-checks did not capture (and send) every check");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * deck);  // items/s: checks per second
}

void BM_ScannerHalf(benchmark::State& state) {
  RunRoad(state, false);
}
void BM_WholeRoad(benchmark::State& state) {
  RunRoad(state, true);
}
// One deck size for both, so that the program's start-up weighs the same in each rate.
constexpr int kDeck = 100;
BENCHMARK(BM_ScannerHalf)->Arg(kDeck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WholeRoad)->Arg(kDeck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
