// An IDispatch for the tests that lives on the test's stack: it counts its references
// without ever deleting itself, answers QueryInterface for IUnknown, for IDispatch (unless
// told not to) and for one more interface a test may name, and E_NOTIMPL to each call of
// IDispatch's own that a test does not override.
#pragma once
#include "oleauto.h"

namespace cc_test {

template <typename Interface = IDispatch>
struct StubDispatch : Interface {
  StubDispatch() = default;
  StubDispatch(ULONG initial_refs, const IID* also_answers)
      : refs(initial_refs), also(also_answers) {}

  ULONG refs = 1;
  bool dispatch = true;       // answers for IDispatch
  const IID* also = nullptr;  // one more interface it answers for

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || (dispatch && IsEqualIID(riid, IID_IDispatch)) ||
        (also && IsEqualIID(riid, *also))) {
      *ppv = static_cast<IDispatch*>(this);
      this->AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(GetTypeInfoCount)(UINT*) override { return E_NOTIMPL; }
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHOD(Invoke)
  (DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

}  // namespace cc_test
