// capture-checks: captures checks with the Brellix scanner control and sends each one with
// the Remitra upload control, carrying the code line and the image files from one to the
// other. Exit codes: see options.h (--help).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "controls.h"
#include "manifest.h"
#include "ole2.h"
#include "options.h"
#include "progress.h"
#include "scanner_side.h"
#include "upload_side.h"

namespace {

using capture::ExitCode;

class OleSession {
 public:
  OleSession() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~OleSession() {
    if (ok_) CoUninitialize();
  }
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

struct Released {
  void operator()(IDispatch* p) const {
    if (p != nullptr) p->Release();
  }
};
using ControlPtr = std::unique_ptr<IDispatch, Released>;

int Fail(const std::string& text, int code) {
  std::fprintf(stderr, "capture-checks: %s\n", text.c_str());
  return code;
}

// The road: feeds, and sends each completed check while the scanner goes on; the message
// loop carries the scanner's events. Every check ends up in `checks` and the manifest.
void Run(capture::ScannerSide& scanner, capture::UploadSide* upload, capture::Manifest& manifest,
         capture::Progress& progress, std::vector<capture::CheckRecord>& checks) {
  auto take = [&] {
    capture::CheckRecord c = std::move(scanner.completed().front());
    scanner.completed().pop_front();
    if (c.outcome == capture::Outcome::Pending) {
      if (upload != nullptr)
        upload->Send(&c);
      else
        c.outcome = capture::Outcome::Captured;
    }
    if (!manifest.Add(c))
      progress.Message("cannot write the manifest line of check " + std::to_string(c.doc), stderr);
    progress.Check(c);
    checks.push_back(std::move(c));
  };
  MSG msg;
  for (;;) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!scanner.completed().empty()) {
      take();
      continue;
    }
    if (scanner.finished()) break;
    if (GetMessageW(&msg, nullptr, 0, 0) <= 0) break;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

int Main(int argc, char** argv) {
  capture::Options o;
  std::string error;
  if (!capture::ParseOptions(argc, argv, &o, &error)) {
    std::fprintf(stderr, "capture-checks: %s\n%s", error.c_str(),
                 capture::UsageText("capture-checks").c_str());
    return ExitCode::kBadUsage;
  }
  if (o.help) {
    std::fputs(capture::UsageText("capture-checks").c_str(), stdout);
    return ExitCode::kAllSent;
  }
  const std::string folder = capture::ProgramFolder();
  if (o.brellix_path.empty()) o.brellix_path = folder + "/Brellix.OCX";
  if (o.remitra_path.empty()) o.remitra_path = folder + "/Remitra.dll";

  std::error_code ec;
  std::filesystem::create_directories(o.out_dir, ec);
  if (ec || !std::filesystem::is_directory(o.out_dir, ec))
    return Fail("cannot make the output folder " + o.out_dir, ExitCode::kSetupFailed);
  capture::Manifest manifest;
  if (!manifest.Open(std::filesystem::path(o.out_dir) / "manifest.tsv", &error))
    return Fail(error, ExitCode::kSetupFailed);

  OleSession ole;
  if (!ole.ok()) return Fail("COM could not start", ExitCode::kSetupFailed);
  ControlPtr scanner_control(
      capture::CreateScannerControl(o.brellix_path, o.force_register, &error));
  if (!scanner_control) return Fail(error, ExitCode::kSetupFailed);
  ControlPtr upload_control;
  capture::UploadSide upload;
  if (o.upload) {
    upload_control.reset(capture::CreateUploadControl(o.remitra_path, o.force_register, &error));
    if (!upload_control) return Fail(error, ExitCode::kSetupFailed);
    if (!upload.Start(upload_control.get(), o.host, o.cookie, &error))
      return Fail(error, ExitCode::kSetupFailed);
  }

  std::vector<capture::CheckRecord> checks;
  int code = ExitCode::kAllSent;
  {
    capture::ScannerSide scanner;
    if (!scanner.Start(scanner_control.get(), o, &error))
      return Fail(error, ExitCode::kSetupFailed);
    const int expected = o.settings_file.empty() && o.deck_file.empty() ? o.count : 0;
    capture::Progress progress(stdout, expected, isatty(STDOUT_FILENO) == 1);
    const auto start = std::chrono::steady_clock::now();
    if (scanner.Feed(&error)) {
      Run(scanner, o.upload ? &upload : nullptr, manifest, progress, checks);
    }
    scanner.Stop();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    progress.Finish();
    if (!scanner.fault().empty()) {
      std::fprintf(stderr, "capture-checks: %s; the checks captured before are kept\n",
                   scanner.fault().c_str());
      code = ExitCode::kNotAllSent;
    }
    const capture::Summary s = capture::Summarize(checks, seconds);
    capture::PrintSummary(stdout, s, o.out_dir);
    if (s.not_sent > 0 || s.not_captured > 0) code = ExitCode::kNotAllSent;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  return Main(argc, argv);
}
