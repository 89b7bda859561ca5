// The HTTPS test service (tools/check_acceptor/service.py) as the upload tests drive it:
// certificates made for the run, the service started on 127.0.0.1 and stopped, its answer
// configured, and the requests it recorded read back.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace upload_test {

// The service's listeners, each with its own certificate.
enum class Listener { Good, OtherHost, Untrusted, Tls12 };

struct RecordedPart {
  std::optional<std::string> name;
  std::optional<std::string> filename;
  std::optional<std::string> content_type;
  std::string disposition;  // the Content-Disposition header as received
  std::string data;
};

struct RecordedRequest {
  std::string method;
  std::string path;
  std::string listener;
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  size_t body_size = 0;
  std::string content_type;
  std::string parse_error;  // empty when the body parsed as a multipart form (or had none)
  std::vector<RecordedPart> parts;

  // The value of the first header of that name (case-insensitive), if any.
  std::optional<std::string> Header(const std::string& name) const;
  std::vector<std::string> PartNames() const;
  const RecordedPart* Part(const std::string& name) const;
};

struct Answer {
  int status = 200;
  std::string body = "OK";
  bool chunked = false;
  int pieces = 1;  // the body goes out in this many separately flushed pieces
};

class HttpsService {
 public:
  // With keep_checks the service runs in acceptor mode: each check it receives is kept in
  // received_dir() and answered "ACCEPTED <checknum>".
  explicit HttpsService(std::filesystem::path dir, bool keep_checks = false);
  ~HttpsService();
  HttpsService(const HttpsService&) = delete;
  HttpsService& operator=(const HttpsService&) = delete;

  // The test CA's certificate: what REMITRA_CA_BUNDLE names in the tests.
  std::filesystem::path ca_bundle() const { return dir_ / "certs" / "ca.pem"; }
  std::filesystem::path received_dir() const { return dir_ / "received"; }
  uint16_t port(Listener l) const { return ports_[static_cast<int>(l)]; }
  // "localhost:<port>" of a listener, as the control's Host.
  std::u16string Host(Listener l = Listener::Good) const;

  // The answer to every request from now on; a Location header with it when location is
  // not empty.
  void Configure(const Answer& answer, const std::string& location = "");
  int RequestCount() const;
  int ConnectionCount() const;
  // Request n, counted from 1.
  RecordedRequest Request(int n) const;
  RecordedRequest LastRequest() const { return Request(RequestCount()); }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  uint16_t ports_[4] = {};
};

// The folder of the service's sources and the build's output folder.
std::filesystem::path SourceDir();
std::filesystem::path BinDir();

// A free TCP port on 127.0.0.1 with nothing listening on it.
uint16_t UnusedPort();

}  // namespace upload_test
