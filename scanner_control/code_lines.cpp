// The code line of a document: as the magnetic reader read it, or recognised optically from
// a buffered image.
#include "brellix_ctrl.h"
#include "device_texts.h"
#include "winplat/address32.h"

using brellix::RunDeviceText;

namespace {

// The length told to the device: the caller's length above 50, else 255. A negative length
// has no buffer of its size, so it is refused (-1 for "none").
LONG ToldCodelineLength(LONG requested) {
  if (requested < 0) return -1;
  return requested > 50 ? requested : 255;
}

}  // namespace

void CBrellixCtrl::XGetMicrCodeline(LONG IdDev, BSTR* Destination, LONG MaxLen, SHORT* ResultVal) {
  const LONG told = ToldCodelineLength(MaxLen);
  RunDeviceText("CBrellixCtrl: XGetMicrCodeline\n", ResultVal, Destination,
                told < 0 ? 0 : static_cast<size_t>(told) + 1, [&](char* buffer) -> BOOL {
                  return told >= 0 && GetMicrCodeline(IdDev, buffer, told);
                });
}

// Bmp must be the data address of an image or snippet the control holds; any other number
// is refused without a device call.
void CBrellixCtrl::XGetOCRCodeline(LONG IdDev, LONG Bmp, BSTR* DestString, LONG StringLen,
                                   SHORT Font, SHORT Threshold, SHORT* ResultVal) {
  const DWORD image = static_cast<DWORD>(Bmp);
  const LONG told = ToldCodelineLength(StringLen);
  RunDeviceText("CBrellixCtrl: XGetOCRCodeline\n", ResultVal, DestString,
                told < 0 ? 0 : static_cast<size_t>(told) + 1, [&](char* buffer) -> BOOL {
                  if (told < 0 || !HoldsImageData(image)) return FALSE;
                  return GetOCRCodeline(IdDev, winplat::FromAddress32<const void>(image), buffer,
                                        told, Font, Threshold);
                });
}
