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
