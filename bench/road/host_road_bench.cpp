// Checks per second through capture-checks: the scanner half alone (--no-upload: capture,
// code line, image files, manifest) and the whole road (each check also sent with SendCheck
// to the local check acceptor over HTTPS), so that the cost of each half shows. The program
// runs as a subprocess, as a person runs it; its start-up is part of each iteration.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;

pid_t Spawn(std::vector<std::string> args, int stdout_fd) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (stdout_fd >= 0)
    posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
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

// The check acceptor on 127.0.0.1 for the whole run, with certificates of its own.
class Acceptor {
 public:
  Acceptor() {
    dir_ = fs::temp_directory_path() / ("road-bench-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    setenv("WINPLAT_REGISTRY", (dir_ / "registry.db").c_str(), 1);
    const fs::path tools = fs::path(ROAD_BENCH_SOURCE_DIR) / "tools" / "check_acceptor";
    if (Wait(Spawn({"bash", (tools / "make_certs.sh").string(), (dir_ / "certs").string()}, -1)) !=
        0)
      return;
    setenv("REMITRA_CA_BUNDLE", (dir_ / "certs" / "ca.pem").c_str(), 1);
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = Spawn({"python3", (tools / "service.py").string(), "--dir", (dir_ / "state").string(),
                  "--certs", (dir_ / "certs").string()},
                 out[1]);
    close(out[1]);
    std::string line;
    pollfd pfd{out[0], POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&pfd, 1, 20000) > 0) {
      char buf[256];
      const ssize_t n = read(out[0], buf, sizeof buf);
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    const size_t at = line.find("good=");
    if (at != std::string::npos)
      host_ = "localhost:" + std::to_string(std::atoi(line.c_str() + at + 5));
  }
  ~Acceptor() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Wait(pid_);
    }
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const std::string& host() const { return host_; }
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  std::string host_;
};

Acceptor& TheAcceptor() {
  static Acceptor acceptor;
  return acceptor;
}

void RunRoad(benchmark::State& state, bool upload) {
  Acceptor& acceptor = TheAcceptor();
  if (upload && acceptor.host().empty()) {
    state.SkipWithError("the check acceptor did not start");
    return;
  }
  const int deck = static_cast<int>(state.range(0));
  const fs::path out = acceptor.dir() / (upload ? "whole" : "scanner");
  std::vector<std::string> args = {(fs::path(ROAD_BENCH_BIN_DIR) / "capture-checks").string(),
                                   "--count", std::to_string(deck), "--out", out.string()};
  if (upload) {
    args.insert(args.end(), {"--host", acceptor.host()});
  } else {
    args.push_back("--no-upload");
  }
  for (auto _ : state) {
    if (Wait(Spawn(args, -1)) != 0) {
      state.SkipWithError("capture-checks did not capture (and send) every check");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * deck);
  state.counters["checks/s"] = benchmark::Counter(static_cast<double>(state.iterations() * deck),
                                                  benchmark::Counter::kIsRate);
}

void BM_ScannerHalf(benchmark::State& state) {
  RunRoad(state, false);
}
void BM_WholeRoad(benchmark::State& state) {
  RunRoad(state, true);
}
BENCHMARK(BM_ScannerHalf)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_WholeRoad)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
