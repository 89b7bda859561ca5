// Throughput of one check upload with a large front image: the control's SendCheck (through
// its dual interface, as a compiled container calls it) against the curl command line posting
// the same form, both to the same local HTTPS receiver. run.sh sets the environment:
//   UPLOAD_BENCH_HOST   host:port of the receiver
//   UPLOAD_BENCH_FRONT  the front image file
//   REMITRA_CA_BUNDLE   the CA that signed the receiver's certificate
//   CC_BIN_DIR          the folder of Remitra.dll
#include <benchmark/benchmark.h>
#include <objbase.h>
#include <oleauto.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "remitra_interfaces.h"

extern char** environ;

namespace {

std::u16string U16(const std::string& s) {
  return std::u16string(s.begin(), s.end());
}

struct Setup {
  std::string host, front, ca, bin;
  uint64_t bytes = 0;
  bool ok = false;
};

const Setup& Config() {
  static const Setup setup = [] {
    Setup s;
    const char* host = std::getenv("UPLOAD_BENCH_HOST");
    const char* front = std::getenv("UPLOAD_BENCH_FRONT");
    const char* ca = std::getenv("REMITRA_CA_BUNDLE");
    const char* bin = std::getenv("CC_BIN_DIR");
    if (!host || !front || !ca || !bin) return s;
    s = {host, front, ca, bin, std::filesystem::file_size(front), true};
    return s;
  }();
  return setup;
}

// Registers Remitra.dll in this process's registry database and makes one control.
IRemitraCtl* CreateControl() {
  CoInitialize(nullptr);
  const std::u16string path = U16(Config().bin + "/Remitra.dll");
  WCHAR clsid[40];
  StringFromGUID2(CLSID_RemitraCtl, clsid, 40);
  const std::u16string key = u"CLSID\\" + std::u16string(clsid) + u"\\InprocServer32";
  HKEY h = nullptr;
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h,
                      nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  RegSetValueExW(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * 2));
  RegCloseKey(h);
  IRemitraCtl* ctl = nullptr;
  CoCreateInstance(CLSID_RemitraCtl, nullptr, CLSCTX_INPROC_SERVER, IID_IRemitraCtl,
                   reinterpret_cast<void**>(&ctl));
  return ctl;
}

void BM_ControlSendCheck(benchmark::State& state) {
  if (!Config().ok) {
    state.SkipWithError("run bench/upload/run.sh, which starts the receiver");
    return;
  }
  IRemitraCtl* ctl = CreateControl();
  if (ctl == nullptr) {
    state.SkipWithError("cannot create the control");
    return;
  }
  BSTR host = SysAllocString(U16(Config().host).c_str());
  ctl->put_Host(host);
  BSTR acct = SysAllocString(u"1234567890"), rout = SysAllocString(u"011000015"),
       num = SysAllocString(u"1001"), micr = SysAllocString(u"T011000015T1234567890O1001"),
       front = SysAllocString(U16(Config().front).c_str()), cookie = SysAllocString(u"sid=bench");
  for (auto _ : state) {
    if (ctl->SendCheck(acct, rout, num, micr, front, nullptr, cookie) != S_OK) {
      state.SkipWithError("SendCheck failed");
      break;
    }
  }
  // S_OK holds for any HTTP status: only the receiver's own answer shows that it took the form.
  BSTR answer = nullptr;
  if (!state.error_occurred() && ctl->get_LastResult(&answer) == S_OK &&
      std::u16string_view(answer) != u"accepted") {
    state.SkipWithError("the receiver did not accept the upload");
  }
  SysFreeString(answer);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Config().bytes));
  for (BSTR b : {host, acct, rout, num, micr, front, cookie}) SysFreeString(b);
  ctl->Release();
  CoUninitialize();
}

void BM_CurlCommandLine(benchmark::State& state) {
  if (!Config().ok) {
    state.SkipWithError("run bench/upload/run.sh, which starts the receiver");
    return;
  }
  const Setup& c = Config();
  const std::string name = std::filesystem::path(c.front).filename().string();
  std::vector<std::string> args = {
      "curl",
      "-s",
      "-o",
      "/dev/null",
      "--cacert",
      c.ca,
      "-H",
      "Expect:",
      "-b",
      "sid=bench",
      "-F",
      "acctnum=1234567890",
      "-F",
      "routnum=011000015",
      "-F",
      "checknum=1001",
      "-F",
      "micr=T011000015T1234567890O1001",
      "-F",
      "check_front_filename=" + name,
      "-F",
      "check_front_file=@" + c.front + ";filename=" + name + ";type=application/binary",
      "https://" + c.host + "/admin/transaction/batchcheckacceptor.taf"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot run curl");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("curl failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
}

BENCHMARK(BM_ControlSendCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
