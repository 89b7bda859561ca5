// An in-process server whose self-registration exports only log their calls, one line each,
// to the file REGSVR_TEST_LOG names, and fail when REGSVR_TEST_FAIL names them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "objbase.h"
#include "windows.h"

namespace {

HRESULT Log(const char* name, const std::string& line) {
  if (const char* path = std::getenv("REGSVR_TEST_LOG")) {
    if (FILE* f = std::fopen(path, "a")) {
      std::fprintf(f, "%s\n", line.c_str());
      std::fclose(f);
    }
  }
  const char* fail = std::getenv("REGSVR_TEST_FAIL");
  return fail && std::strcmp(fail, name) == 0 ? SELFREG_E_CLASS : S_OK;
}

}  // namespace

STDAPI DllRegisterServer() {
  return Log("DllRegisterServer", "DllRegisterServer");
}

STDAPI DllUnregisterServer() {
  return Log("DllUnregisterServer", "DllUnregisterServer");
}

STDAPI DllInstall(BOOL bInstall, LPCWSTR pszCmdLine) {
  char text[512] = "";
  if (pszCmdLine)
    WideCharToMultiByte(CP_UTF8, 0, pszCmdLine, -1, text, sizeof(text), nullptr, nullptr);
  return Log("DllInstall", std::string("DllInstall ") + (bInstall ? "1 " : "0 ") + text);
}
