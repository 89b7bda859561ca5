// The module for the version-reader tests: a resource table with a version resource, and a
// DllMain that notes each call in the file named by TEST_MODULE_LOG, so that a test sees
// whether reading the version ran it. Built a second time with VERSION_MODULE_CUT_RESOURCE,
// where the resource's size stops 8 bytes short of what its root block says.
#include <cstdio>
#include <cstdlib>

#include "version_module_definition.h"
#include "windows.h"
#include "winplat/resources.h"

namespace {

#ifdef VERSION_MODULE_CUT_RESOURCE
constexpr uint32_t kCut = 8;
#else
constexpr uint32_t kCut = 0;
#endif

const winplat::ResourceEntry kEntries[] = {
    {winplat::kRtVersion, nullptr, VS_VERSION_INFO, nullptr, 0, version_module::kBlock.bytes,
     sizeof version_module::kBlock.bytes - kCut},
};
const winplat::ResourceTable kTable = {1, kEntries};

}  // namespace

extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  return &kTable;
}

extern "C" WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  const char* path = getenv("TEST_MODULE_LOG");
  if (path && (reason == DLL_PROCESS_ATTACH || reason == DLL_PROCESS_DETACH)) {
    if (FILE* f = fopen(path, "a")) {
      fprintf(f, "%s\n", reason == DLL_PROCESS_ATTACH ? "attach" : "detach");
      fclose(f);
    }
  }
  return TRUE;
}
