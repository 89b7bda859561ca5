#include "https_service.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace upload_test {
namespace fs = std::filesystem;
namespace {

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFileAtomically(const fs::path& p, const std::string& text) {
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
  }
  fs::rename(tmp, p);
}

std::string PercentEncode(const std::string& bytes) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string PercentDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::optional<std::string> Optional(const std::string& field) {
  if (field == "-") return std::nullopt;
  return PercentDecode(field.substr(1));
}

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

pid_t Spawn(const std::vector<std::string>& args, int stdout_fd) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) throw std::runtime_error("cannot start " + args[0]);
  return pid;
}

int WaitExit(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// The environment of the test run names the folders; the build's own paths stand in.
fs::path SourceDir() {
  const char* dir = std::getenv("CC_SOURCE_DIR");
  return dir != nullptr ? dir : UPLOAD_TEST_SOURCE_DIR;
}

fs::path BinDir() {
  const char* dir = std::getenv("CC_BIN_DIR");
  return dir != nullptr ? dir : UPLOAD_TEST_BIN_DIR;
}

uint16_t UnusedPort() {
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(s);  // nothing listens there afterwards: a connection is refused
  return ntohs(addr.sin_port);
}

std::optional<std::string> RecordedRequest::Header(const std::string& name) const {
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const auto& [n, v] : headers) {
    if (lower(n) == lower(name)) return v;
  }
  return std::nullopt;
}

std::vector<std::string> RecordedRequest::PartNames() const {
  std::vector<std::string> names;
  for (const auto& p : parts) names.push_back(p.name.value_or("<none>"));
  return names;
}

const RecordedPart* RecordedRequest::Part(const std::string& name) const {
  for (const auto& p : parts) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

HttpsService::HttpsService(fs::path dir, bool keep_checks) : dir_(std::move(dir)) {
  fs::create_directories(dir_ / "state");
  const fs::path service = SourceDir() / "tools" / "check_acceptor";
  if (WaitExit(Spawn({"bash", (service / "make_certs.sh").string(), (dir_ / "certs").string()},
                     -1)) != 0) {
    throw std::runtime_error("make_certs.sh failed");
  }
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> args = {"python3", (service / "service.py").string(),
                                   "--dir",   (dir_ / "state").string(),
                                   "--certs", (dir_ / "certs").string()};
  if (keep_checks) {
    args.push_back("--save");
    args.push_back(received_dir().string());
  }
  pid_ = Spawn(args, out[1]);
  ::close(out[1]);
  std::string line;
  pollfd pfd{out[0], POLLIN, 0};
  while (line.find('\n') == std::string::npos) {
    if (::poll(&pfd, 1, 20000) <= 0) break;
    char buf[256];
    ssize_t n = ::read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    line.append(buf, static_cast<size_t>(n));
  }
  ::close(out[0]);
  const char* names[] = {"good=", "otherhost=", "untrusted=", "tls12="};
  for (int i = 0; i < 4; ++i) {
    size_t at = line.find(names[i]);
    if (at == std::string::npos) throw std::runtime_error("service did not start: " + line);
    ports_[i] = static_cast<uint16_t>(std::stoi(line.substr(at + std::string(names[i]).size())));
  }
}

HttpsService::~HttpsService() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    WaitExit(pid_);
  }
}

std::u16string HttpsService::Host(Listener l) const {
  std::string text = "localhost:" + std::to_string(port(l));
  return std::u16string(text.begin(), text.end());
}

void HttpsService::Configure(const Answer& answer, const std::string& location) {
  std::ostringstream s;
  s << "status " << answer.status << "\n"
    << "body " << PercentEncode(answer.body) << "\n"
    << "mode " << (answer.chunked ? "chunked" : "length") << "\n"
    << "pieces " << answer.pieces << "\n";
  if (!location.empty()) s << "location " << PercentEncode(location) << "\n";
  WriteFileAtomically(dir_ / "state" / "config", s.str());
}

int HttpsService::RequestCount() const {
  return std::stoi(ReadFile(dir_ / "state" / "count"));
}

int HttpsService::ConnectionCount() const {
  return std::stoi(ReadFile(dir_ / "state" / "connections"));
}

RecordedRequest HttpsService::Request(int n) const {
  const fs::path base = dir_ / "state" / "requests" / std::to_string(n);
  std::istringstream in(ReadFile(base.string() + ".txt"));
  RecordedRequest r;
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> f = SplitTabs(line);
    const std::string& key = f[0];
    if (key == "method") r.method = PercentDecode(f.at(1));
    if (key == "path") r.path = PercentDecode(f.at(1));
    if (key == "listener") r.listener = PercentDecode(f.at(1));
    if (key == "header") r.headers.emplace_back(PercentDecode(f.at(1)), PercentDecode(f.at(2)));
    if (key == "body-size") r.body_size = std::stoul(f.at(1));
    if (key == "content-type") r.content_type = PercentDecode(f.at(1));
    if (key == "parse-error") r.parse_error = PercentDecode(f.at(1));
    if (key == "part") {
      RecordedPart p;
      p.name = Optional(f.at(2));
      p.filename = Optional(f.at(3));
      p.content_type = Optional(f.at(4));
      p.disposition = PercentDecode(f.at(6));
      p.data = ReadFile(base.string() + ".p" + f.at(1));
      r.parts.push_back(std::move(p));
    }
  }
  return r;
}

}  // namespace upload_test
