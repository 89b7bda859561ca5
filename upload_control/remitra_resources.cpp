// The module's resource table: the type library as TYPELIB resource 1.
#include <winplat/resources.h>
#include <winplat/typelib_data.h>

#include "remitra_typelib.h"

extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  static const winplat::ResourceEntry entries[] = {
      {0, u"TYPELIB", 1, nullptr, 1033, &remitra::RemitraTypeLib(), sizeof(winplat::TypeLibData)},
  };
  static const winplat::ResourceTable table = {sizeof(entries) / sizeof(entries[0]), entries};
  return &table;
}
