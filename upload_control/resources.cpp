// The module's resources: the type library, the two registry scripts (from control.rgs and
// module.rgs, embedded at build time), the toolbox bitmap and the project's name.
#include <windows.h>
#include <winplat/packed_bitmap.h>
#include <winplat/resources.h>
#include <winplat/type_library_data.h>

#include <cstdint>
#include <iterator>

#include "resource_data.h"
#include "resource_ids.h"
#include "type_library.h"

namespace {

constexpr uint16_t kUsEnglish = 1033;
constexpr uint16_t kRtBitmap = 2;
constexpr uint16_t kRtString = 6;

constexpr unsigned char kModuleScript[] = {
#include "module_rgs.inc"
};
constexpr unsigned char kControlScript[] = {
#include "control_rgs.inc"
};

constexpr char16_t kProjectName[] = u"Remitra";

// The toolbox bitmap: an arrow rising from a tray, 16 by 16 pixels in the 16 standard
// colours, as a packed device-independent bitmap (rows bottom-up).
constexpr char kToolboxArt[16][17] = {
    "7777777777777777", "7777777C77777777", "777777CCC7777777", "77777CCCCC777777",
    "7777CCCCCCC77777", "777CCCCCCCCC7777", "777777CCC7777777", "777777CCC7777777",
    "777777CCC7777777", "777777CCC7777777", "7077777777777707", "7077777777777707",
    "7077777777777707", "7000000000000007", "7888888888888887", "7777777777777777",
};

constexpr auto kToolboxBitmap = winplat::MakePackedBitmap(kToolboxArt);

}  // namespace

// The type library's data is built on first use, so the table is too.
extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  static const winplat::ResourceEntry kEntries[] = {
      {0, u"TYPELIB", 1, nullptr, kUsEnglish, &remitra::RemitraTypeLib(),
       sizeof(winplat::TypeLibData)},
      {0, u"REGISTRY", IDR_REMITRA, nullptr, kUsEnglish, kModuleScript, sizeof(kModuleScript)},
      {0, u"REGISTRY", IDR_REMITRACTL, nullptr, kUsEnglish, kControlScript, sizeof(kControlScript)},
      {kRtBitmap, nullptr, IDB_REMITRACTL, nullptr, kUsEnglish, &kToolboxBitmap,
       sizeof(kToolboxBitmap)},
      {kRtString, nullptr, IDS_PROJNAME, nullptr, kUsEnglish, kProjectName,
       (std::size(kProjectName) - 1) * sizeof(char16_t)},
      {winplat::kRtVersion, nullptr, VS_VERSION_INFO, nullptr, kUsEnglish, kRemitraVersionInfo.data,
       kRemitraVersionInfo.size},
      {winplat::kRtManifest, nullptr, IDR_MANIFEST, nullptr, kUsEnglish, kRemitraManifest.data,
       kRemitraManifest.size},
  };
  static const winplat::ResourceTable table = {static_cast<uint32_t>(std::size(kEntries)),
                                               kEntries};
  return &table;
}
