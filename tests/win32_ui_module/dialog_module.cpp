// Resources of the dialog test module: template 202 (the hidden message window's: pop-up,
// modal frame, set-font, not visible, 186 by 94 dialog units, 8-point "MS Sans Serif") and a
// truncated template 203.
#include "windows.h"
#include "winplat/resources.h"

namespace {

const winplat::DialogTemplate kHidden = {
    WS_POPUP | DS_MODALFRAME | DS_SETFONT, 0, 0, 0, 186, 94, nullptr, 8, u"MS Sans Serif"};

const winplat::ResourceEntry kEntries[] = {
    {5, nullptr, 202, nullptr, 0, &kHidden, sizeof kHidden},
    {5, nullptr, 203, nullptr, 0, &kHidden, 4},
};
const winplat::ResourceTable kTable = {2, kEntries};

}  // namespace

extern "C" WINPLAT_EXPORT const winplat::ResourceTable* WinplatModuleResources() {
  return &kTable;
}
