// Control-framework automation: the dispatch table and the typed invocation of its methods.
//
// A dispatch table lists a class's automation methods, one line each:
//
//   BEGIN_DISPATCH_MAP(CMyCtrl, COleControl)
//     DISP_FUNCTION_ID(CMyCtrl, "Start", 1, Start, VT_EMPTY, VTS_I4 VTS_PI2)
//   END_DISPATCH_MAP()
//
// The VTS_ list declares each parameter's automation type; the compiler checks it against the
// member function's C++ parameter types. Invoke converts each by-value argument to the
// declared type (VariantChangeType), refuses a by-reference argument of any other type before
// the method runs (DISP_E_TYPEMISMATCH, puArgErr = its index in rgvarg), hands BOOL arguments
// over as 0 or 1, writes a BOOL out-argument back as VARIANT_TRUE for any nonzero value,
// hands BSTR arguments over as NUL-terminated text in the ANSI code page, and reports a
// framework memory exception out of the method as DISP_E_EXCEPTION (scode E_OUTOFMEMORY).
// The invocation of an entry allocates nothing on the heap unless a text argument needs more
// than its inline buffer.
#pragma once
#include <array>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>
#include "afxwin.h"
#include "oleauto.h"
#include "winplat/testing/alloc_faults.h"

// Parameter codes: the VARTYPE, with 0x40 for a by-reference parameter.
#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"  // the method receives LPCSTR (ANSI code page)
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"  // the method receives const VARIANT&
#define VTS_UI1 "\x11"
#define VTS_UI4 "\x13"
#define VTS_PI2 "\x42"
#define VTS_PI4 "\x43"
#define VTS_PR4 "\x44"
#define VTS_PR8 "\x45"
#define VTS_PBSTR "\x48"
#define VTS_PBOOL "\x4B"  // the method receives BOOL*
#define VTS_PVARIANT "\x4C"
#define VTS_PUI1 "\x51"
#define VTS_PUI4 "\x53"

#define AFX_VTS_BYREF 0x40

typedef HRESULT (*AFX_PDISPINVOKE)(CCmdTarget* pTarget, DISPPARAMS* pDispParams,
                                   VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr);

struct AFX_DISPMAP_ENTRY {
  LPCSTR lpszName;
  DISPID lDispID;
  VARTYPE vt;  // result type; VT_EMPTY for none
  const BYTE* lpParams;
  UINT nParams;
  AFX_PDISPINVOKE pfnInvoke;
};

struct AFX_DISPMAP {
  const AFX_DISPMAP* (*pfnGetBaseMap)();
  const AFX_DISPMAP_ENTRY* lpEntries;
  UINT nEntries;
  const int16_t* lpEntryOfDispid;  // entry index by dispid, -1 where none
  DISPID nMaxDispid;
};

// The entry of dispid in the class's tables (own table first, then the bases'); null when no
// entry has it.
const AFX_DISPMAP_ENTRY* AfxFindDispEntry(const AFX_DISPMAP* pMap, DISPID dispid);
// The dispid of a member name, matched without regard to case in the ANSI code page;
// DISPID_UNKNOWN when none.
DISPID AfxFindDispIdOfName(const AFX_DISPMAP* pMap, LPCOLESTR name);
// Fills EXCEPINFO for the framework's memory exception and returns DISP_E_EXCEPTION.
HRESULT AfxReportMemoryException(EXCEPINFO* pExcepInfo);

namespace afx_dispatch {

template <size_t N>
struct VtsString {
  BYTE s[N];
  constexpr VtsString(const char (&text)[N]) {  // NOLINT: a literal becomes the list
    for (size_t i = 0; i < N; ++i) s[i] = static_cast<BYTE>(text[i]);
  }
  static constexpr size_t count = N - 1;
};

template <class M>
struct MethodTraits;
template <class C, class R, class... A>
struct MethodTraits<R (C::*)(A...)> {
  using Class = C;
  using Result = R;
  static constexpr size_t count = sizeof...(A);
  template <size_t I>
  using Arg = std::tuple_element_t<I, std::tuple<A...>>;
};

// Converts a by-value argument to vt into tmp (which the caller clears); the fast path of an
// argument already of that type is the caller's.
HRESULT ChangeArgType(VARIANT& tmp, const VARIANT& arg, VARTYPE vt);

// Holders: one per parameter code; Load checks and converts the caller's argument, Get gives
// the method's argument, Finish writes back what needs writing after the call.
template <BYTE Code>
struct Holder;

template <class T, VARTYPE VT>
struct ScalarHolder {
  using type = T;
  T value{};
  static T Read(const VARIANT& v) {
    if constexpr (VT == VT_I2) return v.iVal;
    if constexpr (VT == VT_I4) return v.lVal;
    if constexpr (VT == VT_R4) return v.fltVal;
    if constexpr (VT == VT_R8) return v.dblVal;
    if constexpr (VT == VT_UI1) return v.bVal;
    if constexpr (VT == VT_UI4) return v.ulVal;
    if constexpr (VT == VT_BOOL) return v.boolVal != 0 ? TRUE : FALSE;
  }
  HRESULT Load(const VARIANT& arg) {
    if (arg.vt == VT) {
      value = Read(arg);
      return S_OK;
    }
    VARIANT tmp;
    tmp.vt = VT_EMPTY;
    HRESULT hr = ChangeArgType(tmp, arg, VT);
    if (SUCCEEDED(hr)) value = Read(tmp);
    return hr;
  }
  T Get() { return value; }
  void Finish() {}
};

template <>
struct Holder<VT_I2> : ScalarHolder<SHORT, VT_I2> {};
template <>
struct Holder<VT_I4> : ScalarHolder<LONG, VT_I4> {};
template <>
struct Holder<VT_R4> : ScalarHolder<FLOAT, VT_R4> {};
template <>
struct Holder<VT_R8> : ScalarHolder<double, VT_R8> {};
template <>
struct Holder<VT_UI1> : ScalarHolder<BYTE, VT_UI1> {};
template <>
struct Holder<VT_UI4> : ScalarHolder<ULONG, VT_UI4> {};
template <>
struct Holder<VT_BOOL> : ScalarHolder<BOOL, VT_BOOL> {};

// A BSTR argument as NUL-terminated ANSI text (a null BSTR is empty text).
template <>
struct Holder<VT_BSTR> {
  using type = LPCSTR;
  char inline_text[128];
  char* heap_text = nullptr;
  LPCSTR text = "";
  ~Holder() { delete[] heap_text; }
  HRESULT Load(const VARIANT& arg);
  LPCSTR Get() { return text; }
  void Finish() {}

 private:
  HRESULT FromBstr(BSTR b);
};

template <>
struct Holder<VT_VARIANT> {
  using type = const VARIANT&;
  const VARIANT* p = nullptr;
  HRESULT Load(const VARIANT& arg) {
    p = &arg;
    return S_OK;
  }
  const VARIANT& Get() { return *p; }
  void Finish() {}
};

// By-reference parameters: the caller's argument must have exactly that type.
template <class T, VARTYPE VT>
struct RefHolder {
  using type = T*;
  T* p = nullptr;
  HRESULT Load(const VARIANT& arg) {
    if (arg.vt != (VT | VT_BYREF)) return DISP_E_TYPEMISMATCH;
    p = static_cast<T*>(arg.byref);
    return S_OK;
  }
  T* Get() { return p; }
  void Finish() {}
};

template <>
struct Holder<VT_I2 | AFX_VTS_BYREF> : RefHolder<SHORT, VT_I2> {};
template <>
struct Holder<VT_I4 | AFX_VTS_BYREF> : RefHolder<LONG, VT_I4> {};
template <>
struct Holder<VT_R4 | AFX_VTS_BYREF> : RefHolder<FLOAT, VT_R4> {};
template <>
struct Holder<VT_R8 | AFX_VTS_BYREF> : RefHolder<double, VT_R8> {};
template <>
struct Holder<VT_BSTR | AFX_VTS_BYREF> : RefHolder<BSTR, VT_BSTR> {};
template <>
struct Holder<VT_VARIANT | AFX_VTS_BYREF> : RefHolder<VARIANT, VT_VARIANT> {};
template <>
struct Holder<VT_UI1 | AFX_VTS_BYREF> : RefHolder<BYTE, VT_UI1> {};
template <>
struct Holder<VT_UI4 | AFX_VTS_BYREF> : RefHolder<ULONG, VT_UI4> {};

// A BOOL out-argument: the method works on a 32-bit BOOL that starts as 0 or 1 and is written
// back as VARIANT_TRUE for any nonzero value.
template <>
struct Holder<VT_BOOL | AFX_VTS_BYREF> {
  using type = BOOL*;
  VARIANT_BOOL* p = nullptr;
  BOOL value = FALSE;
  HRESULT Load(const VARIANT& arg) {
    if (arg.vt != (VT_BOOL | VT_BYREF)) return DISP_E_TYPEMISMATCH;
    p = arg.pboolVal;
    value = (p && *p) ? TRUE : FALSE;
    return S_OK;
  }
  BOOL* Get() { return p ? &value : nullptr; }
  void Finish() {
    if (p) *p = value ? VARIANT_TRUE : VARIANT_FALSE;
  }
};

template <VARTYPE VT>
struct ResultType;
template <>
struct ResultType<VT_EMPTY> {
  using type = void;
};
template <>
struct ResultType<VT_I2> {
  using type = SHORT;
};
template <>
struct ResultType<VT_I4> {
  using type = LONG;
};
template <>
struct ResultType<VT_BOOL> {
  using type = BOOL;
};
template <>
struct ResultType<VT_BSTR> {
  using type = BSTR;
};
template <>
struct ResultType<VT_VARIANT> {
  using type = VARIANT;
};

template <VARTYPE VT, class R>
void StoreResult(VARIANT* result, R r) {
  if constexpr (VT == VT_BSTR) {
    if (!result) {
      SysFreeString(r);
      return;
    }
    result->vt = VT_BSTR;
    result->bstrVal = r;
  } else if constexpr (VT == VT_VARIANT) {
    if (!result) {
      VariantClear(&r);
      return;
    }
    *result = r;
  } else {
    if (!result) return;
    result->vt = VT;
    if constexpr (VT == VT_I2) result->iVal = r;
    if constexpr (VT == VT_I4) result->lVal = r;
    if constexpr (VT == VT_BOOL) result->boolVal = r ? VARIANT_TRUE : VARIANT_FALSE;
  }
}

HRESULT ReportException(EXCEPINFO* pExcepInfo);

template <auto Method, VtsString Params, VARTYPE Ret>
struct Invoker {
  using Traits = MethodTraits<decltype(Method)>;
  using C = typename Traits::Class;
  using R = typename Traits::Result;
  static constexpr size_t N = Traits::count;
  static_assert(Params.count == N, "the VTS_ list and the method's parameters differ in count");
  static_assert(std::is_same_v<R, typename ResultType<Ret>::type>,
                "the result type and the method's C++ result differ");
  static constexpr auto kParams = Params;

  template <size_t... I>
  static constexpr bool TypesMatch(std::index_sequence<I...>) {
    return (std::is_same_v<typename Holder<Params.s[I]>::type, typename Traits::template Arg<I>> &&
            ...);
  }
  static_assert(TypesMatch(std::make_index_sequence<N>{}),
                "a VTS_ code and the method's C++ parameter type differ");

  static HRESULT Invoke(CCmdTarget* target, DISPPARAMS* dp, VARIANT* result, EXCEPINFO* ei,
                        UINT* argErr) {
    if (dp->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (dp->cArgs != N) return DISP_E_BADPARAMCOUNT;
    return Call(static_cast<C*>(target), dp->rgvarg, result, ei, argErr,
                std::make_index_sequence<N>{});
  }

  template <size_t... I>
  static HRESULT Call(C* self, [[maybe_unused]] VARIANTARG* args, VARIANT* result, EXCEPINFO* ei,
                      [[maybe_unused]] UINT* argErr, std::index_sequence<I...>) {
    try {
      std::tuple<Holder<Params.s[I]>...> h;
      HRESULT hr = S_OK;
      bool loaded = (Load<I>(std::get<I>(h), args, argErr, hr) && ...);
      if (!loaded) return hr;
      if constexpr (std::is_void_v<R>) {
        (self->*Method)(std::get<I>(h).Get()...);
      } else {
        StoreResult<Ret>(result, (self->*Method)(std::get<I>(h).Get()...));
      }
      (std::get<I>(h).Finish(), ...);
      return S_OK;
    } catch (...) {
      return ReportException(ei);
    }
  }

  template <size_t I, class H>
  static bool Load(H& holder, VARIANTARG* args, UINT* argErr, HRESULT& hr) {
    hr = holder.Load(args[N - 1 - I]);
    if (SUCCEEDED(hr)) return true;
    if (argErr) *argErr = static_cast<UINT>(N - 1 - I);
    return false;
  }
};

template <size_t N>
constexpr DISPID MaxDispid(const AFX_DISPMAP_ENTRY (&entries)[N]) {
  DISPID m = 0;
  for (const auto& e : entries) {
    if (e.lDispID <= 0) throw "dispatch entries name a positive dispid";
    if (e.lDispID > m) m = e.lDispID;
  }
  return m;
}

template <size_t Size, size_t N>
constexpr std::array<int16_t, Size> BuildDispidIndex(const AFX_DISPMAP_ENTRY (&entries)[N]) {
  std::array<int16_t, Size> index{};
  for (auto& i : index) i = -1;
  for (size_t k = 0; k < N; ++k) {
    if (index[entries[k].lDispID] != -1) throw "two dispatch entries name one dispid";
    index[entries[k].lDispID] = static_cast<int16_t>(k);
  }
  return index;
}

}  // namespace afx_dispatch

#define DECLARE_DISPATCH_MAP()                        \
 public:                                              \
  static const AFX_DISPMAP* GetThisDispatchMap();     \
  const AFX_DISPMAP* GetDispatchMap() const override; \
                                                      \
 private:

#define BEGIN_DISPATCH_MAP(theClass, baseClass)         \
  const AFX_DISPMAP* theClass::GetDispatchMap() const { \
    return GetThisDispatchMap();                        \
  }                                                     \
  const AFX_DISPMAP* theClass::GetThisDispatchMap() {   \
    typedef baseClass TheBaseClass;                     \
    static constexpr AFX_DISPMAP_ENTRY _dispatchEntries[] = {
#define END_DISPATCH_MAP()                                                              \
  }                                                                                     \
  ;                                                                                     \
  static constexpr DISPID _maxDispid = ::afx_dispatch::MaxDispid(_dispatchEntries);     \
  static constexpr auto _dispidIndex =                                                  \
      ::afx_dispatch::BuildDispidIndex<_maxDispid + 1>(_dispatchEntries);               \
  static constexpr AFX_DISPMAP _dispatchMap = {                                         \
      &TheBaseClass::GetThisDispatchMap, _dispatchEntries,                              \
      static_cast<UINT>(std::size(_dispatchEntries)), _dispidIndex.data(), _maxDispid}; \
  return &_dispatchMap;                                                                 \
  }

// One method: its external name, dispid, member function, result type and parameter codes.
#define DISP_FUNCTION_ID(theClass, szExternalName, dispid, pfnMember, vtRetVal, vtsParams) \
  {szExternalName,                                                                         \
   dispid,                                                                                 \
   vtRetVal,                                                                               \
   ::afx_dispatch::Invoker<&theClass::pfnMember, vtsParams, vtRetVal>::kParams.s,          \
   static_cast<UINT>(sizeof(vtsParams) - 1),                                               \
   &::afx_dispatch::Invoker<&theClass::pfnMember, vtsParams, vtRetVal>::Invoke},
