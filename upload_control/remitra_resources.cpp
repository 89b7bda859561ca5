// The module's resources: the type library, the two registry scripts (from remitra.rgs and
// remitra_module.rgs, embedded at build time), the toolbox bitmap and the project's name.
#include <windows.h>
#include <winplat/resources.h>
#include <winplat/typelib_data.h>

#include <cstdint>
#include <iterator>

#include "remitra_resource_ids.h"
#include "remitra_typelib.h"
#include "remitra_resource_data.h"

namespace {

constexpr uint16_t kUsEnglish = 1033;
constexpr uint16_t kRtBitmap = 2;
constexpr uint16_t kRtString = 6;

constexpr unsigned char kModuleScript[] = {
#include "remitra_module_rgs.inc"
};
constexpr unsigned char kControlScript[] = {
#include "remitra_rgs.inc"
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

struct ToolboxBitmap {
  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
  uint8_t bits[16][8];  // 4 bits a pixel, high nibble first; 8 bytes a row is 32-bit aligned
};
static_assert(sizeof(ToolboxBitmap) == 40 + 16 * 4 + 16 * 8, "packed DIB layout");

constexpr uint8_t ArtIndex(char c) {
  return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

constexpr ToolboxBitmap MakeToolboxBitmap() {
  ToolboxBitmap b{};
  b.header = {sizeof(BITMAPINFOHEADER), 16, 16, 1, 4, BI_RGB, sizeof(b.bits), 0, 0, 16, 0};
  constexpr uint8_t kColors[16][3] = {
      {0, 0, 0},          {0x80, 0, 0},    {0, 0x80, 0},    {0x80, 0x80, 0},
      {0, 0, 0x80},       {0x80, 0, 0x80}, {0, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
      {0x80, 0x80, 0x80}, {0xFF, 0, 0},    {0, 0xFF, 0},    {0xFF, 0xFF, 0},
      {0, 0, 0xFF},       {0xFF, 0, 0xFF}, {0, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
  for (int i = 0; i < 16; ++i) b.colors[i] = {kColors[i][2], kColors[i][1], kColors[i][0], 0};
  for (int row = 0; row < 16; ++row)
    for (int x = 0; x < 8; ++x)
      b.bits[15 - row][x] = static_cast<uint8_t>(ArtIndex(kToolboxArt[row][2 * x]) << 4 |
                                                 ArtIndex(kToolboxArt[row][2 * x + 1]));
  return b;
}

constexpr ToolboxBitmap kToolboxBitmap = MakeToolboxBitmap();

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
