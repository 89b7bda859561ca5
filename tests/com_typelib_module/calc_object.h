// The object behind ICalc in the type-library tests: IDispatch served from the ICalc type
// description, as a framework's dispatch implementation does.
#pragma once
#include <string>

#include "calc_typelib.h"

namespace calc {

// Fail's result, carried to the caller in EXCEPINFO::scode.
inline constexpr HRESULT kFailCode = static_cast<HRESULT>(0x80040201);

class CalcObject final : public ICalc, public ISupportErrorInfo {
 public:
  // info: the ICalc type description (its dispatch half); the object keeps a reference.
  explicit CalcObject(ITypeInfo* info) : info_(info) { info_->AddRef(); }
  ~CalcObject() { info_->Release(); }

  int calls = 0;  // how many ICalc methods ran
  LONG last_a = 0, last_b = 0;

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, IID_ICalc)) {
      *ppv = static_cast<ICalc*>(this);
    } else if (IsEqualIID(riid, IID_ISupportErrorInfo)) {
      *ppv = static_cast<ISupportErrorInfo*>(this);
    } else {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs_; }
  STDMETHOD_(ULONG, Release)() override { return --refs_; }  // lives on the test's stack

  STDMETHOD(GetTypeInfoCount)(UINT* count) override {
    *count = 1;
    return S_OK;
  }
  STDMETHOD(GetTypeInfo)(UINT index, LCID, ITypeInfo** out) override {
    if (index != 0) return DISP_E_BADINDEX;
    info_->AddRef();
    *out = info_;
    return S_OK;
  }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    return info_->GetIDsOfNames(names, count, ids);
  }
  STDMETHOD(Invoke)
  (DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* excep,
   UINT* arg_err) override {
    return info_->Invoke(static_cast<ICalc*>(this), id, flags, params, result, excep, arg_err);
  }

  STDMETHOD(Add)(LONG a, LONG b, LONG* result) override {
    ++calls;
    last_a = a;
    last_b = b;
    *result = a + b;
    return S_OK;
  }
  STDMETHOD(Subtract)(LONG minuend, LONG subtrahend, LONG* result) override {
    ++calls;
    *result = minuend - subtrahend;
    return S_OK;
  }
  STDMETHOD(Concat)(BSTR first, BSTR second, BSTR* result) override {
    ++calls;
    std::u16string text = std::u16string(first ? first : u"") + (second ? second : u"");
    *result = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return *result ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHOD(get_Name)(BSTR* value) override {
    ++calls;
    *value = SysAllocStringLen(name_.data(), static_cast<UINT>(name_.size()));
    return *value ? S_OK : E_OUTOFMEMORY;
  }
  STDMETHOD(put_Name)(BSTR value) override {
    ++calls;
    name_ = value ? value : u"";
    return S_OK;
  }
  STDMETHOD(Twice)(SHORT* value) override {
    ++calls;
    *value = static_cast<SHORT>(*value * 2);
    return S_OK;
  }
  STDMETHOD(Fail)(BSTR description) override {
    ++calls;
    ICreateErrorInfo* create = nullptr;
    if (SUCCEEDED(CreateErrorInfo(&create))) {
      create->SetSource(const_cast<LPOLESTR>(u"Calc.Object"));
      create->SetDescription(description);
      IErrorInfo* info = nullptr;
      create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info));
      SetErrorInfo(0, info);
      info->Release();
      create->Release();
    }
    return kFailCode;
  }
  STDMETHOD(Echo)(VARIANT value, VARIANT* result) override {
    ++calls;
    return VariantCopy(result, &value);
  }
  STDMETHOD(IsMissing)(VARIANT value, VARIANT_BOOL* result) override {
    ++calls;
    const bool missing = value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND;
    *result = missing ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  STDMETHOD(Scale)(BYTE factor, double value, double* result) override {
    ++calls;
    *result = factor * value;
    return S_OK;
  }

  STDMETHOD(InterfaceSupportsErrorInfo)(REFIID riid) override {
    return IsEqualIID(riid, IID_ICalc) ? S_OK : S_FALSE;
  }

 private:
  ULONG refs_ = 1;
  ITypeInfo* info_;
  std::u16string name_;
};

}  // namespace calc
