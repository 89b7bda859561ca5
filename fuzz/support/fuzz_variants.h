// Automation values decoded from fuzz input, built only as a real caller could build them:
// BSTRs from SysAllocStringLen/SysAllocStringByteLen, arrays from SafeArrayCreate*, by-reference
// values pointing into storage this object owns, objects that are real (a small dispatch
// object) or null. Everything is released when the builder goes, whatever the callee did to
// the by-reference values and output arguments.
#pragma once
#include <fuzzer/FuzzedDataProvider.h>
#include <oaidl.h>
#include <oleauto.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace fuzz {

// An IDispatch with no members, so that object arguments are real objects whose references
// can be counted.
class NullDispatch : public IDispatch {
 public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(GetTypeInfoCount)(UINT* count) override;
  STDMETHOD(GetTypeInfo)(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  STDMETHOD(GetIDsOfNames)(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  STDMETHOD(Invoke)(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
  ULONG refs = 0;
};

class VariantBuilder {
 public:
  explicit VariantBuilder(FuzzedDataProvider& in) : in_(in) {}
  ~VariantBuilder();
  VariantBuilder(const VariantBuilder&) = delete;
  VariantBuilder& operator=(const VariantBuilder&) = delete;

  // A value of any type: plain, by reference, an array, or a type the platform does not know.
  VARIANT Any(int depth = 0);
  // A BSTR of any length and content (null sometimes), for the value that holds it.
  BSTR Text();
  // The argument block of one call: values in rgvarg order, named-argument ids when asked.
  DISPPARAMS Params(DISPID put_id);

 private:
  SAFEARRAY* Array(int depth);
  // Storage of one by-reference value, zeroed; freed by type at the end.
  void* Slot(VARTYPE vt);

  struct Ref {
    VARTYPE vt;
    alignas(16) unsigned char bytes[sizeof(VARIANT)];
  };
  FuzzedDataProvider& in_;
  NullDispatch object_;
  std::deque<Ref> refs_;  // stable addresses
  std::vector<VARIANTARG> args_;
  std::vector<DISPID> named_;
};

// One call of `dispid` on `target` as input decides it: any flags, an argument block from
// `args`, any of the result, exception and argument-error outputs asked for; whatever the
// callee left in the outputs is cleared.
void InvokeFuzzed(IDispatch* target, DISPID dispid, FuzzedDataProvider& in, VariantBuilder& args);

}  // namespace fuzz
