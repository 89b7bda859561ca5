// Script twins of the snippet and image parameter methods: the WebX frame (webx_frame.h)
// around the typed method, which reads the coerced values and writes straight into the
// caller's variables.
#include "brellix_ctrl.h"
#include "webx_frame.h"

using brellix::InI2;
using brellix::InI4;
using brellix::OutI2;
using brellix::OutI4;
using brellix::OutWide;
using brellix::WebXFrame;

namespace {

using SetImageMethod = void (CBrellixCtrl::*)(LONG, SHORT, LONG, SHORT, SHORT, SHORT, SHORT,
                                              SHORT*);
using GetImageMethod = void (CBrellixCtrl::*)(LONG, SHORT, LONG*, SHORT*, SHORT*, SHORT*, SHORT*,
                                              SHORT*);

// Format goes as 32 bits, the others as 16-bit values.
void RunWebXSetImage(CBrellixCtrl* ctrl, SetImageMethod typed, const char* line,
                     const VARIANT& IdDev, const VARIANT& ImageNum, const VARIANT& Format,
                     const VARIANT& Paging, const VARIANT& Resolution, const VARIANT& ColorDepth,
                     const VARIANT& Threshold, VARIANT* ResultVal) {
  WebXFrame frame(line);
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT imageNum = InI2(ImageNum);
  const LONG format = InI4(Format);
  const SHORT paging = InI2(Paging);
  const SHORT resolution = InI2(Resolution);
  const SHORT colorDepth = InI2(ColorDepth);
  const SHORT threshold = InI2(Threshold);
  (ctrl->*typed)(id, imageNum, format, paging, resolution, colorDepth, threshold, result);
}

// Format comes back as VT_I4, the others as VT_I2; an image number other than 1 or 2 leaves
// them as their coercion left them.
void RunWebXGetImage(CBrellixCtrl* ctrl, GetImageMethod typed, const char* line,
                     const VARIANT& IdDev, const VARIANT& ImageNum, VARIANT* Format,
                     VARIANT* Paging, VARIANT* Resolution, VARIANT* ColorDepth, VARIANT* Threshold,
                     VARIANT* ResultVal) {
  WebXFrame frame(line);
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT imageNum = InI2(ImageNum);
  LONG* format = OutI4(Format);
  SHORT* paging = OutI2(Paging);
  SHORT* resolution = OutI2(Resolution);
  SHORT* colorDepth = OutI2(ColorDepth);
  SHORT* threshold = OutI2(Threshold);
  (ctrl->*typed)(id, imageNum, format, paging, resolution, colorDepth, threshold, result);
}

}  // namespace

// ---- Snippets ----

// Enable, Front and Millimeters reach the typed method as 16-bit values sign-extended to 32
// bits; its range check (a message box and -1) applies.
void CBrellixCtrl::WebXSetSnippetProperties(const VARIANT& IdDev, const VARIANT& SnippetNum,
                                            const VARIANT& Enable, const VARIANT& Front,
                                            const VARIANT& XPos, const VARIANT& YPos,
                                            const VARIANT& Width, const VARIANT& Height,
                                            const VARIANT& Orientation, const VARIANT& sColor,
                                            const VARIANT& Compression, const VARIANT& Millimeters,
                                            VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXSetSnippetProperties");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT snippetNum = InI2(SnippetNum);
  const SHORT enable = InI2(Enable);
  const SHORT front = InI2(Front);
  const SHORT xPos = InI2(XPos);
  const SHORT yPos = InI2(YPos);
  const SHORT width = InI2(Width);
  const SHORT height = InI2(Height);
  const SHORT orientation = InI2(Orientation);
  const SHORT color = InI2(sColor);
  const SHORT compression = InI2(Compression);
  const SHORT millimeters = InI2(Millimeters);
  XSetSnippetProperties(id, snippetNum, LONG{enable}, BOOL{front}, xPos, yPos, width, height,
                        orientation, color, compression, BOOL{millimeters}, result);
}

// The typed method writes Enable, Front and Millimiters as 32 bits: the script sees Enable as
// VT_I2 and Front and Millimeters as VT_BOOL holding the low 16 bits of the stored value (a
// stored 1 reads as 1, not VARIANT_TRUE).
void CBrellixCtrl::WebXGetSnippetProperties(const VARIANT& IdDev, const VARIANT& SnippetNum,
                                            VARIANT* Enable, VARIANT* Front, VARIANT* XPos,
                                            VARIANT* YPos, VARIANT* Width, VARIANT* Height,
                                            VARIANT* Orientation, VARIANT* sColor,
                                            VARIANT* Compression, VARIANT* Millimeters,
                                            VARIANT* ResultVal) {
  WebXFrame frame("CBrellixCtrl: WebXGetSnippetProperties");
  const LONG id = InI4(IdDev);
  SHORT* result = OutI2(ResultVal);
  const SHORT snippetNum = InI2(SnippetNum);
  LONG* enable = OutWide(Enable, VT_I2);
  BOOL* front = OutWide(Front, VT_BOOL);
  SHORT* xPos = OutI2(XPos);
  SHORT* yPos = OutI2(YPos);
  SHORT* width = OutI2(Width);
  SHORT* height = OutI2(Height);
  SHORT* orientation = OutI2(Orientation);
  SHORT* color = OutI2(sColor);
  SHORT* compression = OutI2(Compression);
  BOOL* millimeters = OutWide(Millimeters, VT_BOOL);
  XGetSnippetProperties(id, snippetNum, enable, front, xPos, yPos, width, height, orientation,
                        color, compression, millimeters, result);
}

// ---- Images of each side ----

void CBrellixCtrl::WebXSetImagePropertiesRear(const VARIANT& IdDev, const VARIANT& ImageNum,
                                              const VARIANT& Format, const VARIANT& Paging,
                                              const VARIANT& Resolution, const VARIANT& ColorDepth,
                                              const VARIANT& Threshold, VARIANT* ResultVal) {
  RunWebXSetImage(this, &CBrellixCtrl::XSetImagePropertiesRear,
                  "CBrellixCtrl: WebXSetImagePropertiesRear", IdDev, ImageNum, Format, Paging,
                  Resolution, ColorDepth, Threshold, ResultVal);
}

void CBrellixCtrl::WebXGetImagePropertiesRear(const VARIANT& IdDev, const VARIANT& ImageNum,
                                              VARIANT* Format, VARIANT* Paging, VARIANT* Resolution,
                                              VARIANT* ColorDepth, VARIANT* Threshold,
                                              VARIANT* ResultVal) {
  RunWebXGetImage(this, &CBrellixCtrl::XGetImagePropertiesRear,
                  "CBrellixCtrl: WebXGetImagePropertiesRear", IdDev, ImageNum, Format, Paging,
                  Resolution, ColorDepth, Threshold, ResultVal);
}

void CBrellixCtrl::WebXSetImagePropertiesFront(const VARIANT& IdDev, const VARIANT& ImageNum,
                                               const VARIANT& Format, const VARIANT& Paging,
                                               const VARIANT& Resolution, const VARIANT& ColorDepth,
                                               const VARIANT& Threshold, VARIANT* ResultVal) {
  RunWebXSetImage(this, &CBrellixCtrl::XSetImagePropertiesFront,
                  "CBrellixCtrl: WebXSetImagePropertiesFront", IdDev, ImageNum, Format, Paging,
                  Resolution, ColorDepth, Threshold, ResultVal);
}

void CBrellixCtrl::WebXGetImagePropertiesFront(const VARIANT& IdDev, const VARIANT& ImageNum,
                                               VARIANT* Format, VARIANT* Paging,
                                               VARIANT* Resolution, VARIANT* ColorDepth,
                                               VARIANT* Threshold, VARIANT* ResultVal) {
  RunWebXGetImage(this, &CBrellixCtrl::XGetImagePropertiesFront,
                  "CBrellixCtrl: WebXGetImagePropertiesFront", IdDev, ImageNum, Format, Paging,
                  Resolution, ColorDepth, Threshold, ResultVal);
}
