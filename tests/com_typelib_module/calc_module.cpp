// The test module of the type-library tests: TYPELIB 1 is CalcLib; TYPELIB 2 has a record of
// the wrong size and TYPELIB 3 one of another format, for the loader's refusals.
#include "calc_typelib.h"
#include "winplat/resources.h"

namespace {

const char kShort[] = "not a type library";
constexpr winplat::TypeLibData kOtherFormat = {0x12345678, LIBID_CalcLib, 9, 9, 0, u"Other"};

const winplat::ResourceEntry kEntries[] = {
    {0, u"TYPELIB", 1, nullptr, 0, &calc::kTypeLib, sizeof(winplat::TypeLibData)},
    {0, u"TYPELIB", 2, nullptr, 0, kShort, sizeof kShort},
    {0, u"TYPELIB", 3, nullptr, 0, &kOtherFormat, sizeof(winplat::TypeLibData)},
};
const winplat::ResourceTable kTable = {sizeof kEntries / sizeof kEntries[0], kEntries};

}  // namespace

extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  return &kTable;
}
