// Throughput of one check upload with a large front image: the control's SendCheck (through
// its dual interface, as a compiled container calls it) against the same form posted straight
// through libcurl in this process, both to the same local HTTPS receiver. run.sh sets the
// environment:
//   UPLOAD_BENCH_HOST   host:port of the receiver
//   UPLOAD_BENCH_FRONT  the front image file
//   REMITRA_CA_BUNDLE   the CA that signed the receiver's certificate
//   CC_BIN_DIR          the folder of Remitra.dll
#include <benchmark/benchmark.h>
#include <objbase.h>
#include <oleauto.h>

#define CURL_DISABLE_DEPRECATION  // the form builder (curl_formadd), as the control uses it
#include <curl/curl.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "remitra_interfaces.h"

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

size_t KeepAnswer(char* data, size_t size, size_t count, void* answer) {
  static_cast<std::string*>(answer)->append(data, size * count);
  return size * count;
}

// The same upload straight through libcurl: a new easy handle per upload, the same form parts
// in the same order (the front image read from its file by libcurl), the same options and
// headers as the control's transfer. What remains between the two is the control's own work.
CURLcode DirectUpload(const Setup& c, const std::string& name, std::string* answer) {
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  auto text = [&](const char* part, const char* value) {
    curl_formadd(&first, &last, CURLFORM_COPYNAME, part, CURLFORM_COPYCONTENTS, value,
                 CURLFORM_END);
  };
  text("acctnum", "1234567890");
  text("routnum", "011000015");
  text("checknum", "1001");
  text("micr", "T011000015T1234567890O1001");
  text("check_front_filename", name.c_str());
  curl_formadd(&first, &last, CURLFORM_COPYNAME, "check_front_file", CURLFORM_FILE, c.front.c_str(),
               CURLFORM_FILENAME, name.c_str(), CURLFORM_CONTENTTYPE, "application/binary",
               CURLFORM_END);
  const std::string url = "https://" + c.host + "/admin/transaction/batchcheckacceptor.taf";
  CURL* easy = curl_easy_init();
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  CURLcode rc = CURLE_OUT_OF_MEMORY;
  if (easy != nullptr && headers != nullptr) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CAINFO, c.ca.c_str());
    curl_easy_setopt(easy, CURLOPT_CAPATH, static_cast<char*>(nullptr));
    curl_easy_setopt(easy, CURLOPT_COOKIE, "sid=bench");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_HTTPPOST, first);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, answer);
    rc = curl_easy_perform(easy);
  }
  if (easy != nullptr) curl_easy_cleanup(easy);
  curl_formfree(first);
  curl_slist_free_all(headers);
  return rc;
}

void BM_DirectLibcurl(benchmark::State& state) {
  if (!Config().ok) {
    state.SkipWithError("run bench/upload/run.sh, which starts the receiver");
    return;
  }
  const Setup& c = Config();
  const std::string name = std::filesystem::path(c.front).filename().string();
  curl_global_init(CURL_GLOBAL_DEFAULT);
  std::string answer;
  for (auto _ : state) {
    answer.clear();
    if (DirectUpload(c, name, &answer) != CURLE_OK) {
      state.SkipWithError("the direct upload failed");
      break;
    }
  }
  if (!state.error_occurred() && answer != "accepted") {
    state.SkipWithError("the receiver did not accept the upload");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.bytes));
  curl_global_cleanup();
}

BENCHMARK(BM_ControlSendCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectLibcurl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
