// The module's resources: type library, strings, toolbox bitmap and dialog templates.
#include <iterator>
#include "brellix_ids.h"
#include "type_library.h"
#include "version_resource.h"
#include "windows.h"
#include "winplat/resources.h"

namespace {

constexpr char16_t kTypeName[] = u"Brellix Control";
constexpr char16_t kPageTypeName[] = u"Brellix Property Page";
constexpr char16_t kPageCaption[] = u"General";

// The hidden message window: pop-up, modal frame, set-font, not visible, 186 by 94 units.
constexpr winplat::DialogTemplate kMessageWindow = {
    WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 186, 94, nullptr, 8, u"MS Sans Serif"};
// The property page: child, set-font, not visible, 250 by 62 units.
constexpr winplat::DialogTemplate kPropertyPage = {
    WS_CHILD | DS_SETFONT, 0, 0, 0, 250, 62, nullptr, 8, u"MS Sans Serif"};

// The control's toolbox bitmap: a check above a scanner's base, 16 by 15 pixels in the 16
// standard colours, as a packed device-independent bitmap (rows bottom-up).
constexpr char kToolboxArt[15][17] = {
    "7777777777777777", "7000000000000007", "70FFFFFFFFFFFF07", "70FFFFFFFF44FF07",
    "70FFFFFFFFFFFF07", "70F444444FFFFF07", "70FFFFFFFFFFFF07", "70FFFFFF88888F07",
    "70FFFFFFFFFFFF07", "70F0F00F0F00FF07", "70FFFFFFFFFFFF07", "7000000000000007",
    "7778888888888777", "7788888888888877", "7777777777777777",
};

struct ToolboxBitmap {
  BITMAPINFOHEADER header;
  RGBQUAD colors[16];
  uint8_t bits[15][8];  // 4 bits a pixel, high nibble first; 8 bytes a row is 32-bit aligned
};
static_assert(sizeof(ToolboxBitmap) == 40 + 16 * 4 + 15 * 8, "packed DIB layout");

constexpr uint8_t ArtIndex(char c) {
  return static_cast<uint8_t>(c <= '9' ? c - '0' : c - 'A' + 10);
}

constexpr ToolboxBitmap MakeToolboxBitmap() {
  ToolboxBitmap b{};
  b.header = {sizeof(BITMAPINFOHEADER), 16, 15, 1, 4, BI_RGB, sizeof(b.bits), 0, 0, 16, 0};
  constexpr uint8_t kColors[16][3] = {
      {0, 0, 0},          {0x80, 0, 0},    {0, 0x80, 0},    {0x80, 0x80, 0},
      {0, 0, 0x80},       {0x80, 0, 0x80}, {0, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
      {0x80, 0x80, 0x80}, {0xFF, 0, 0},    {0, 0xFF, 0},    {0xFF, 0xFF, 0},
      {0, 0, 0xFF},       {0xFF, 0, 0xFF}, {0, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
  for (int i = 0; i < 16; ++i) b.colors[i] = {kColors[i][2], kColors[i][1], kColors[i][0], 0};
  for (int row = 0; row < 15; ++row)
    for (int x = 0; x < 8; ++x)
      b.bits[14 - row][x] = static_cast<uint8_t>(ArtIndex(kToolboxArt[row][2 * x]) << 4 |
                                                 ArtIndex(kToolboxArt[row][2 * x + 1]));
  return b;
}

constexpr ToolboxBitmap kToolboxBitmap = MakeToolboxBitmap();

constexpr uint16_t kRtBitmap = 2;
constexpr uint16_t kRtDialog = 5;
constexpr uint16_t kRtString = 6;

template <size_t N>
constexpr uint32_t TextBytes(const char16_t (&)[N]) {
  return static_cast<uint32_t>((N - 1) * sizeof(char16_t));
}

const winplat::ResourceEntry kEntries[] = {
    {0, u"TYPELIB", 1, nullptr, 0, &kBrellixTypeLib, sizeof(kBrellixTypeLib)},
    {kRtString, nullptr, IDS_BRELLIX, nullptr, 0, kTypeName, TextBytes(kTypeName)},
    {kRtString, nullptr, IDS_BRELLIX_PPG, nullptr, 0, kPageTypeName, TextBytes(kPageTypeName)},
    {kRtString, nullptr, IDS_BRELLIX_PPG_CAPTION, nullptr, 0, kPageCaption,
     TextBytes(kPageCaption)},
    {kRtBitmap, nullptr, IDB_BRELLIX, nullptr, 0, &kToolboxBitmap, sizeof(kToolboxBitmap)},
    {kRtDialog, nullptr, IDD_PROPPAGE_BRELLIX, nullptr, 0, &kPropertyPage, sizeof(kPropertyPage)},
    {kRtDialog, nullptr, IDD_MESSAGE_WINDOW, nullptr, 0, &kMessageWindow, sizeof(kMessageWindow)},
    {winplat::kRtVersion, nullptr, VS_VERSION_INFO, nullptr, 0, kBrellixVersionInfo.data,
     kBrellixVersionInfo.size},
};

const winplat::ResourceTable kTable = {static_cast<uint32_t>(std::size(kEntries)), kEntries};

}  // namespace

extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  return &kTable;
}
