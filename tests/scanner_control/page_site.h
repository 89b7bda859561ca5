// What a frame's site answers its property pages: the US English locale, no page container,
// no accelerators, and each status change the page reports kept in order. The tests' sites
// add their own reference counting.
#pragma once
#include <vector>
#include "ocidl.h"

namespace brellix_test {

class RecordingPageSite : public IPropertyPageSite {
 public:
  STDMETHOD(OnStatusChange)(DWORD flags) override {
    status_changes.push_back(flags);
    return S_OK;
  }
  STDMETHOD(GetLocaleID)(LCID* lcid) override {
    *lcid = 0x409;
    return S_OK;
  }
  STDMETHOD(GetPageContainer)(IUnknown** ppUnk) override {
    *ppUnk = nullptr;
    return E_NOTIMPL;
  }
  STDMETHOD(TranslateAccelerator)(MSG*) override { return S_FALSE; }

  std::vector<DWORD> status_changes;
};

}  // namespace brellix_test
