// The test module: DllMain writes each call to the file named by TEST_MODULE_LOG (one line:
// "attach" or "detach", then whether hinstDLL is the module's own handle), and refuses the
// attach when TEST_MODULE_REFUSE is set. Exports one function and a resource table.
#include <cstdio>
#include <cstdlib>

#include "windows.h"
#include "winplat/modules.h"
#include "winplat/resources.h"

namespace {

void Log(const char* what, HINSTANCE instance) {
  const char* path = getenv("TEST_MODULE_LOG");
  if (!path) return;
  if (FILE* f = fopen(path, "a")) {
    bool own = instance == winplat::ModuleFromAddress(reinterpret_cast<const void*>(&Log));
    fprintf(f, "%s %s\n", what, own ? "own" : "other");
    fclose(f);
  }
}

const char16_t kHello[] = u"Hello, module";
const char16_t kGeneral[] = u"General";
const char16_t kNeutral[] = u"Neutral";
const char16_t kGerman[] = u"Deutsch";
const unsigned char kBitmap[] = {40, 0, 0, 0, 16, 0, 0, 0, 15, 0, 0, 0, 1, 0, 4, 0};
const char kScript[] = "HKCR\n{\n}\n";
const char kConfig[] = "config-bytes";

constexpr uint32_t Bytes(const char16_t* text, size_t chars) {
  return text ? static_cast<uint32_t>(chars * sizeof(char16_t)) : 0;
}

const winplat::ResourceEntry kEntries[] = {
    {6, nullptr, 1, nullptr, 0, kHello, Bytes(kHello, 13)},
    {6, nullptr, 200, nullptr, 0x0409, kGeneral, Bytes(kGeneral, 7)},
    {6, nullptr, 7, nullptr, 0x0407, kGerman, Bytes(kGerman, 7)},
    {6, nullptr, 7, nullptr, 0, kNeutral, Bytes(kNeutral, 7)},
    {6, nullptr, 9, nullptr, 0, nullptr, 0},
    {2, nullptr, 1, nullptr, 0, kBitmap, sizeof kBitmap},
    {0, u"REGISTRY", 101, nullptr, 0x0409, kScript, sizeof kScript - 1},
    {10, nullptr, 0, u"Config", 0, kConfig, sizeof kConfig - 1},
};
const winplat::ResourceTable kTable = {sizeof kEntries / sizeof kEntries[0], kEntries};

}  // namespace

extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  return &kTable;
}

extern "C" WINPLAT_EXPORT int TestModuleAnswer() {
  return 42;
}

extern "C" WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    Log("attach", instance);
    return getenv("TEST_MODULE_REFUSE") ? FALSE : TRUE;
  }
  if (reason == DLL_PROCESS_DETACH) Log("detach", instance);
  return TRUE;
}
