// Device-parameter methods of the record's groups: the ten snippet slots and the two images
// of each side. Setters store into the control's copy and send it whole; the device
// library's answer is not reported. Getters answer from the copy.
#include "brellix_ctrl.h"
#include "out_argument.h"
#include "parameter_record.h"

using brellix::AbsoluteValue;
using brellix::SendRecord;
using brellix::StoreOut;

namespace {

// A snippet number is taken as unsigned 16 bits, so that a negative one is out of range
// too. An invalid one is shown to the user and reported as -1 once the box is closed.
SnippetProperties* SnippetSlot(_DeviceParameters& record, SHORT number, SHORT* ResultVal) {
  const USHORT slot = static_cast<USHORT>(number);
  if (slot < MAX_SNIPPETS) return &record.Snippets[slot];
  AfxMessageBox("Not Valid Snippet Number. Allowed range: 0..9", MB_OK);
  StoreOut(ResultVal, -1);
  return nullptr;
}

// Image 1 or 2 of a side; any other number selects nothing.
ImageProperties* ImageGroup(_DeviceParameters& record, bool front, SHORT number) {
  if (number == 1) return front ? &record.FrontImage1 : &record.RearImage1;
  if (number == 2) return front ? &record.FrontImage2 : &record.RearImage2;
  return nullptr;
}

struct ImageValues {
  LONG format;
  SHORT paging, resolution, color_depth, threshold;
};

void SetImage(_DeviceParameters& record, bool front, const char* line, LONG IdDev, SHORT ImageNum,
              const ImageValues& v, SHORT* ResultVal) {
  OutputDebugStringA(line);
  StoreOut(ResultVal, 0);
  ImageProperties* image = ImageGroup(record, front, ImageNum);
  if (!image) return;
  *image = {v.format, v.paging, v.resolution, v.color_depth, v.threshold};
  SendRecord(IdDev, record);  // the answer is not reported
}

struct ImageOuts {
  LONG* format;
  SHORT *paging, *resolution, *color_depth, *threshold;
};

void GetImage(_DeviceParameters& record, bool front, const char* line, SHORT ImageNum,
              const ImageOuts& out, SHORT* ResultVal) {
  OutputDebugStringA(line);
  StoreOut(ResultVal, 0);
  const ImageProperties* image = ImageGroup(record, front, ImageNum);
  if (!image) return;
  StoreOut(out.format, image->Format);
  StoreOut(out.paging, image->Paging);
  StoreOut(out.resolution, image->Resolution);
  StoreOut(out.color_depth, image->ColorDepth);
  StoreOut(out.threshold, image->Threshold);
}

}  // namespace

// ---- Snippets ----

void CBrellixCtrl::XSetSnippetProperties(LONG IdDev, SHORT SnippetNum, LONG Enable, BOOL Front,
                                         SHORT XPos, SHORT YPos, SHORT Width, SHORT Height,
                                         SHORT Orientation, SHORT Color, SHORT Compression,
                                         BOOL Millimiters, SHORT* ResVal) {
  OutputDebugStringA("CBrellixCtrl: XSetSnippetProperties\n");
  StoreOut(ResVal, 0);
  SnippetProperties* slot = SnippetSlot(m_DeviceParams, SnippetNum, ResVal);
  if (!slot) return;
  *slot = {
      AbsoluteValue(Enable), AbsoluteValue(Front), XPos, YPos, Width, Height, Orientation, Color,
      Compression,           Millimiters};
  SendRecord(IdDev, m_DeviceParams);  // the answer is not reported
}

void CBrellixCtrl::XGetSnippetProperties(LONG, SHORT SnippetNum, LONG* Enable, BOOL* Front,
                                         SHORT* XPos, SHORT* YPos, SHORT* Width, SHORT* Height,
                                         SHORT* Orientation, SHORT* Color, SHORT* Compression,
                                         BOOL* Millimiters, SHORT* ResultVal) {
  OutputDebugStringA("CBrellixCtrl: XGetSnippetProperties\n");
  StoreOut(ResultVal, 0);
  const SnippetProperties* slot = SnippetSlot(m_DeviceParams, SnippetNum, ResultVal);
  if (!slot) return;
  StoreOut(Enable, slot->Enable);
  StoreOut(Front, slot->Front);
  StoreOut(XPos, slot->XPos);
  StoreOut(YPos, slot->YPos);
  StoreOut(Width, slot->Width);
  StoreOut(Height, slot->Height);
  StoreOut(Orientation, slot->Orientation);
  StoreOut(Color, slot->Color);
  StoreOut(Compression, slot->Compression);
  StoreOut(Millimiters, slot->Millimiters);
}

// ---- Images of each side ----

void CBrellixCtrl::XSetImagePropertiesRear(LONG IdDev, SHORT ImageNum, LONG Format, SHORT Paging,
                                           SHORT Resolution, SHORT ColorDepth, SHORT Threshold,
                                           SHORT* ResultVal) {
  SetImage(m_DeviceParams, false, "CBrellixCtrl: XSetImagePropertiesRear\n", IdDev, ImageNum,
           {Format, Paging, Resolution, ColorDepth, Threshold}, ResultVal);
}

void CBrellixCtrl::XGetImagePropertiesRear(LONG, SHORT ImageNum, LONG* Format, SHORT* Paging,
                                           SHORT* Resolution, SHORT* ColorDepth, SHORT* Threshold,
                                           SHORT* ResultVal) {
  GetImage(m_DeviceParams, false, "CBrellixCtrl: XGetImagePropertiesRear\n", ImageNum,
           {Format, Paging, Resolution, ColorDepth, Threshold}, ResultVal);
}

void CBrellixCtrl::XSetImagePropertiesFront(LONG IdDev, SHORT ImageNum, LONG Format, SHORT Paging,
                                            SHORT Resolution, SHORT ColorDepth, SHORT Threshold,
                                            SHORT* ResultVal) {
  SetImage(m_DeviceParams, true, "CBrellixCtrl: XSetImagePropertiesFront\n", IdDev, ImageNum,
           {Format, Paging, Resolution, ColorDepth, Threshold}, ResultVal);
}

void CBrellixCtrl::XGetImagePropertiesFront(LONG, SHORT ImageNum, LONG* Format, SHORT* Paging,
                                            SHORT* Resolution, SHORT* ColorDepth, SHORT* Threshold,
                                            SHORT* ResultVal) {
  GetImage(m_DeviceParams, true, "CBrellixCtrl: XGetImagePropertiesFront\n", ImageNum,
           {Format, Paging, Resolution, ColorDepth, Threshold}, ResultVal);
}
