// Script twins of the document-buffer methods: the WebX frame (webx_frame.h) around the
// typed method, which writes straight into the caller's ResultVal.
#include "brellix_ctrl.h"
#include "webx_frame.h"

void CBrellixCtrl::WebXFreeImages(const VARIANT& IdDev, const VARIANT& DocNumber,
                                  VARIANT* ResultVal) {
  brellix::WebXFrame frame("CBrellixCtrl: WebXFreeImages");
  const LONG id = brellix::InI4(IdDev);
  SHORT* result = brellix::OutI2(ResultVal);
  const SHORT docNumber = brellix::InI2(DocNumber);
  XFreeImages(id, docNumber, result);
}

void CBrellixCtrl::WebXFreeSnippets(const VARIANT& IdDev, const VARIANT& DocNumber,
                                    VARIANT* ResultVal) {
  brellix::WebXFrame frame("CBrellixCtrl: WebXFreeSnippets");
  const LONG id = brellix::InI4(IdDev);
  SHORT* result = brellix::OutI2(ResultVal);
  const SHORT docNumber = brellix::InI2(DocNumber);
  XFreeSnippets(id, docNumber, result);
}

// ---- The other buffer twins ----

namespace {

using GetMethod = void (CBrellixCtrl::*)(SHORT, SHORT, LONG*, LONG*, SHORT*);
using WriteMethod = void (CBrellixCtrl::*)(LONG, SHORT, SHORT, LPCSTR, SHORT*);
using FreeBufferMethod = void (CBrellixCtrl::*)(LONG*, SHORT*);

// WebXGetImage / WebXGetSnippet: the address comes back as AddressType (VT_I4 for images,
// VT_UI4 for snippets), the length as VT_I4; the typed method stores straight into both.
template <VARTYPE AddressType>
void RunWebXGet(CBrellixCtrl* ctrl, GetMethod typed, const char* line, const VARIANT& DocNum,
                const VARIANT& Number, VARIANT* Address, VARIANT* Len, VARIANT* ResultVal) {
  brellix::WebXFrame frame(line);
  const SHORT docNum = brellix::InI2(DocNum);
  SHORT* result = brellix::OutI2(ResultVal);
  const SHORT number = brellix::InI2(Number);
  // Both working types are 32 bits wide; the typed method writes the address's bits.
  LONG* address = reinterpret_cast<LONG*>(brellix::OutArg<AddressType>(Address));
  LONG* len = brellix::OutI4(Len);
  (ctrl->*typed)(docNum, number, address, len, result);
}

// WebXWriteImageFile / WebXWriteSnippetFile: a path that is no string is an empty path,
// which no file can be opened at.
void RunWebXWrite(CBrellixCtrl* ctrl, WriteMethod typed, const char* line, const VARIANT& IdDev,
                  const VARIANT& DocNumber, const VARIANT& Number, const VARIANT& FullFilePath,
                  VARIANT* ResultVal) {
  brellix::WebXFrame frame(line);
  const LONG id = brellix::InI4(IdDev);
  SHORT* result = brellix::OutI2(ResultVal);
  const SHORT docNumber = brellix::InI2(DocNumber);
  const SHORT number = brellix::InI2(Number);
  brellix::InText path(FullFilePath);
  (ctrl->*typed)(id, docNumber, number, path.Ansi(), result);
}

// WebXFreeImageBuffer / WebXFreeSnippetBuffer: the caller's variable itself is coerced to
// VT_UI4, not unwrapped, and the typed method finds the record whose address it holds. A
// reference reads as 0, which names no record.
void RunWebXFreeBuffer(CBrellixCtrl* ctrl, FreeBufferMethod typed, const char* line,
                       VARIANT* ImageStruct, VARIANT* ResultVal) {
  brellix::WebXFrame frame(line);
  SHORT* result = brellix::OutI2(ResultVal);
  LONG* address = reinterpret_cast<LONG*>(brellix::OutUI4(ImageStruct));
  (ctrl->*typed)(address, result);
}

}  // namespace

void CBrellixCtrl::WebXFreeImageBuffer(VARIANT* ImageStruct, VARIANT* ResultVal) {
  RunWebXFreeBuffer(this, &CBrellixCtrl::XFreeImageBuffer, "CBrellixCtrl: WebXFreeImageBuffer",
                    ImageStruct, ResultVal);
}

void CBrellixCtrl::WebXFreeSnippetBuffer(VARIANT* ImageStruct, VARIANT* ResultVal) {
  RunWebXFreeBuffer(this, &CBrellixCtrl::XFreeSnippetBuffer, "CBrellixCtrl: WebXFreeSnippetBuffer",
                    ImageStruct, ResultVal);
}

void CBrellixCtrl::WebXGetImage(const VARIANT& DocNum, const VARIANT& NumImage, VARIANT* pImage,
                                VARIANT* Len, VARIANT* ResultVal) {
  RunWebXGet<VT_I4>(this, &CBrellixCtrl::XGetImage, "CBrellixCtrl: WebXGetImage", DocNum, NumImage,
                    pImage, Len, ResultVal);
}

void CBrellixCtrl::WebXGetSnippet(const VARIANT& DocNum, const VARIANT& SnippetNumber,
                                  VARIANT* pSnippet, VARIANT* Len, VARIANT* ResultVal) {
  RunWebXGet<VT_UI4>(this, &CBrellixCtrl::XGetSnippet, "CBrellixCtrl: WebXGetSnippet", DocNum,
                     SnippetNumber, pSnippet, Len, ResultVal);
}

void CBrellixCtrl::WebXWriteImageFile(const VARIANT& IdDev, const VARIANT& DocNumber,
                                      const VARIANT& ImageNum, const VARIANT& FullFilePath,
                                      VARIANT* ResultVal) {
  RunWebXWrite(this, &CBrellixCtrl::XWriteImageFile, "CBrellixCtrl: WebXWriteImageFile", IdDev,
               DocNumber, ImageNum, FullFilePath, ResultVal);
}

void CBrellixCtrl::WebXWriteSnippetFile(const VARIANT& IdDev, const VARIANT& DocNumber,
                                        const VARIANT& ImageNum, const VARIANT& FullFilePath,
                                        VARIANT* ResultVal) {
  RunWebXWrite(this, &CBrellixCtrl::XWriteSnippetFile, "CBrellixCtrl: WebXWriteSnippetFile", IdDev,
               DocNumber, ImageNum, FullFilePath, ResultVal);
}

// The typed free-all methods under another name: no line of their own.
void CBrellixCtrl::WebXFreeAllImages() {
  brellix::WebXFrame frame(nullptr);
  FreeAllLocalImages();
}

void CBrellixCtrl::WebXFreeAllSnippets() {
  brellix::WebXFrame frame(nullptr);
  FreeAllLocalSnippets();
}
