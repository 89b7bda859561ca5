// ITypeInfo::GetIDsOfNames and ITypeInfo::Invoke, and the DispGetIDsOfNames / DispInvoke
// helpers over them. Invoke is the dispatch hot path: no heap allocation for up to
// kStackArgs parameters, no string work, members found by binary search on the dispid.
#include <cstring>
#include <memory>
#include <new>

#include "type_library_impl.h"

namespace winplat::typelib {
namespace {

constexpr UINT kStackArgs = 16;
constexpr int kMissing = -1;

// The converted arguments of one call: temporaries made by conversion are cleared on every
// path; arguments passed through unchanged belong to the caller.
class ArgFrame {
 public:
  explicit ArgFrame(UINT count) : count_(count) {
    if (count > kStackArgs) {
      heap_args_.reset(new (std::nothrow) VARIANTARG[count]);
      heap_owned_.reset(new (std::nothrow) bool[count]);
      args_ = heap_args_.get();
      owned_ = heap_owned_.get();
      if (!args_ || !owned_) {
        count_ = 0;
        return;
      }
    }
    std::memset(owned_, 0, count * sizeof(bool));
  }
  bool ok() const { return args_ && owned_; }
  ArgFrame(const ArgFrame&) = delete;
  ArgFrame& operator=(const ArgFrame&) = delete;
  ~ArgFrame() {
    for (UINT i = 0; i < count_; ++i)
      if (owned_[i]) VariantClear(&args_[i]);
  }
  VARIANTARG* args() { return args_; }
  VARIANTARG& operator[](UINT i) { return args_[i]; }
  void Own(UINT i) { owned_[i] = true; }

 private:
  UINT count_;
  VARIANTARG stack_args_[kStackArgs];
  bool stack_owned_[kStackArgs];
  VARIANTARG* args_ = stack_args_;
  bool* owned_ = stack_owned_;
  std::unique_ptr<VARIANTARG[]> heap_args_;
  std::unique_ptr<bool[]> heap_owned_;
};

bool IsMissingMarker(const VARIANTARG& v) {
  return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND;
}

void FillException(EXCEPINFO* excep, HRESULT hr) {
  std::memset(excep, 0, sizeof(*excep));
  excep->scode = hr;
  IErrorInfo* info = nullptr;
  if (GetErrorInfo(0, &info) == S_OK && info) {
    info->GetSource(&excep->bstrSource);
    info->GetDescription(&excep->bstrDescription);
    info->GetHelpFile(&excep->bstrHelpFile);
    info->GetHelpContext(&excep->dwHelpContext);
    info->Release();
  }
}

}  // namespace

STDMETHODIMP TypeInfo::GetIDsOfNames(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) {
  if (cNames == 0) return S_OK;
  if (!rgszNames || !pMemId) return E_INVALIDARG;
  for (UINT i = 0; i < cNames; ++i) pMemId[i] = DISPID_UNKNOWN;
  const FuncInfo* member = nullptr;
  for (const FuncInfo& fi : funcs_) {
    if (NameEquals(rgszNames[0], fi.func->name)) {
      member = &fi;
      break;
    }
  }
  if (!member) return DISP_E_UNKNOWNNAME;
  const MEMBERID memid = member->func->memid;
  pMemId[0] = memid;
  HRESULT hr = S_OK;
  // Further names are parameters, named by their position; a property's get and put are one
  // member, so the parameters of either count.
  for (UINT n = 1; n < cNames; ++n) {
    for (const FuncInfo& fi : funcs_) {
      if (fi.func->memid != memid) continue;
      for (UINT p = 0; p < fi.args && pMemId[n] == DISPID_UNKNOWN; ++p)
        if (NameEquals(rgszNames[n], fi.params[p].name)) pMemId[n] = static_cast<MEMBERID>(p);
    }
    if (pMemId[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

STDMETHODIMP TypeInfo::Invoke(PVOID pvInstance, MEMBERID memid, WORD wFlags,
                              DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                              UINT* puArgErr) {
  if (!pvInstance || !pDispParams) return E_INVALIDARG;
  if ((pDispParams->cArgs && !pDispParams->rgvarg) ||
      pDispParams->cNamedArgs > pDispParams->cArgs ||
      (pDispParams->cNamedArgs && !pDispParams->rgdispidNamedArgs))
    return E_INVALIDARG;
  if (kind_ == TKIND_COCLASS) return DISP_E_MEMBERNOTFOUND;
  if (kind_ == TKIND_DISPATCH && !dual()) {
    // A dispinterface has no vtable members: its object dispatches them itself.
    return static_cast<IDispatch*>(pvInstance)
        ->Invoke(memid, IID_NULL, lib_->data().lcid, wFlags, pDispParams, pVarResult, pExcepInfo,
                 puArgErr);
  }
  bool known = false;
  const FuncInfo* fi = Find(memid, wFlags & 0xF, &known);
  if (!fi) return DISP_E_MEMBERNOTFOUND;
  return InvokeVtable(*fi, pvInstance, wFlags, pDispParams, pVarResult, pExcepInfo, puArgErr);
}

HRESULT TypeInfo::InvokeVtable(const FuncInfo& fi, PVOID instance, WORD, DISPPARAMS* dp,
                               VARIANT* result, EXCEPINFO* excep, UINT* arg_err) {
  const UINT nargs = fi.args;
  const UINT c_args = dp->cArgs;
  const UINT c_named = dp->cNamedArgs;
  if (c_args > nargs) return DISP_E_BADPARAMCOUNT;
  auto fail_at = [arg_err](UINT index, HRESULT hr) {
    if (arg_err) *arg_err = index;
    return hr;
  };

  // Where each parameter's argument stands in rgvarg: positional arguments in reverse order
  // after the named ones.
  int source[kStackArgs];
  std::unique_ptr<int[]> heap_source;
  int* src = source;
  if (nargs > kStackArgs) {
    heap_source.reset(new (std::nothrow) int[nargs]);
    src = heap_source.get();
    if (!src) return E_OUTOFMEMORY;
  }
  const UINT c_positional = c_args - c_named;
  for (UINT p = 0; p < nargs; ++p)
    src[p] = p < c_positional ? static_cast<int>(c_args - 1 - p) : kMissing;
  const INVOKEKIND kind = fi.func->invkind;
  const bool put = kind == INVOKE_PROPERTYPUT || kind == INVOKE_PROPERTYPUTREF;
  for (UINT i = 0; i < c_named; ++i) {
    const DISPID id = dp->rgdispidNamedArgs[i];
    UINT p;
    if (id == DISPID_PROPERTYPUT && put) {
      p = nargs - 1;  // the value assigned is the last parameter
    } else if (id >= 0 && static_cast<UINT>(id) < nargs) {
      p = static_cast<UINT>(id);
    } else {
      return fail_at(i, DISP_E_PARAMNOTFOUND);
    }
    if (src[p] != kMissing) return fail_at(i, DISP_E_PARAMNOTFOUND);  // given twice
    src[p] = static_cast<int>(i);
  }

  const UINT declared = fi.declared;
  ArgFrame frame(declared);
  if (!frame.ok()) return E_OUTOFMEMORY;
  for (UINT p = 0; p < nargs; ++p) {
    const TypeLibParam& param = fi.params[p];
    VARIANTARG& arg = frame[p];
    if (src[p] == kMissing || IsMissingMarker(dp->rgvarg[src[p]])) {
      if (param.vt == VT_VARIANT && ((param.flags & PARAMFLAG_FOPT) || src[p] != kMissing)) {
        arg.vt = VT_ERROR;  // an omitted optional VARIANT reaches the method as "missing"
        arg.scode = DISP_E_PARAMNOTFOUND;
        continue;
      }
      if (src[p] == kMissing) return c_named == 0 ? DISP_E_BADPARAMCOUNT : DISP_E_PARAMNOTOPTIONAL;
      return fail_at(src[p], DISP_E_PARAMNOTOPTIONAL);
    }
    const VARIANTARG& given = dp->rgvarg[src[p]];
    if (param.vt & VT_BYREF) {
      // By reference the caller's variable is used in place: it must have the declared type.
      if (given.vt != param.vt) return fail_at(src[p], DISP_E_TYPEMISMATCH);
      arg = given;
    } else if (param.vt == VT_VARIANT || given.vt == param.vt) {
      arg = given;
    } else {
      VariantInit(&arg);
      const HRESULT hr = VariantChangeType(&arg, &given, 0, param.vt);
      if (FAILED(hr)) return fail_at(src[p], hr == E_OUTOFMEMORY ? hr : DISP_E_TYPEMISMATCH);
      frame.Own(p);
    }
  }

  // The [out, retval] parameter points into the result slot, which starts out zeroed: a
  // method that fails before writing it leaves nothing there to release. A DECIMAL fills the
  // whole slot (its type word is the DECIMAL's reserved word), so it gets its type afterwards.
  VARIANT ret;
  std::memset(static_cast<void*>(&ret), 0, sizeof ret);
  VARTYPE ret_vt = VT_EMPTY;
  if (fi.has_retval) {
    const VARTYPE vt = fi.params[declared - 1].vt;
    VARIANTARG& arg = frame[declared - 1];
    arg.vt = vt;
    ret_vt = vt & ~VT_BYREF;
    if (ret_vt == VT_VARIANT) {
      arg.pvarVal = &ret;
    } else if (ret_vt == VT_DECIMAL) {
      arg.pdecVal = &ret.decVal;
    } else {
      ret.vt = ret_vt;
      arg.byref = &ret.llVal;
    }
  }

  ClearThreadErrorInfo();  // error information after a failure is then this call's own
  const HRESULT hr = fi.func->thunk->call(instance, frame.args());
  if (ret_vt == VT_DECIMAL) ret.vt = VT_DECIMAL;
  if (FAILED(hr)) {
    VariantClear(&ret);
    if (excep) FillException(excep, hr);
    return DISP_E_EXCEPTION;
  }
  if (result) {
    *result = ret;  // the caller owns what the method returned
  } else {
    VariantClear(&ret);
  }
  return S_OK;
}

}  // namespace winplat::typelib

STDAPI DispGetIDsOfNames(ITypeInfo* ptinfo, LPOLESTR* rgszNames, UINT cNames, DISPID* rgdispid) {
  if (!ptinfo) return E_INVALIDARG;
  return ptinfo->GetIDsOfNames(rgszNames, cNames, rgdispid);
}

STDAPI DispInvoke(void* _this, ITypeInfo* ptinfo, DISPID dispidMember, WORD wFlags,
                  DISPPARAMS* pparams, VARIANT* pvarResult, EXCEPINFO* pexcepinfo, UINT* puArgErr) {
  if (!ptinfo) return E_INVALIDARG;
  return ptinfo->Invoke(_this, dispidMember, wFlags, pparams, pvarResult, pexcepinfo, puArgErr);
}
