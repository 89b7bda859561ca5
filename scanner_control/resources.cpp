// The module's resources: type library, strings, toolbox bitmap, dialog templates and version.
#include <iterator>
#include "brellix_ids.h"
#include "type_library.h"
#include "version_resource.h"
#include "windows.h"
#include "winplat/packed_bitmap.h"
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

constexpr auto kToolboxBitmap = winplat::MakePackedBitmap(kToolboxArt);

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
