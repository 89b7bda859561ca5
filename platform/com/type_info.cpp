// ITypeInfo over one declared type: attributes, member descriptions, names, documentation and
// references. GetIDsOfNames and Invoke are in type_info_invoke.cpp.
#include <algorithm>
#include <new>

#include "combaseapi.h"
#include "type_library_impl.h"

namespace winplat::typelib {
namespace {

constexpr WORD kPointerSize = sizeof(void*);

// Vtable slots of an interface with its bases (IUnknown 3, IDispatch 7).
UINT VtableSlots(const TypeLibData& data, const GUID& iid, int depth = 0) {
  if (IsEqualGUID(iid, IID_IUnknown)) return 3;
  if (IsEqualGUID(iid, IID_IDispatch)) return 7;
  for (const TypeLibType& t : data.types) {
    if (!IsEqualGUID(*t.guid, iid)) continue;
    UINT slots = 0;
    if (t.kind == TKIND_DISPATCH && !(t.flags & TYPEFLAG_FDUAL)) return 7;
    if (t.kind == TKIND_DISPATCH) slots = 7;
    if (t.kind == TKIND_INTERFACE && t.base && depth < 16)
      slots = VtableSlots(data, *t.base, depth + 1);
    for (const TypeLibFunc& f : t.funcs) slots = std::max<UINT>(slots, f.vtable_slot + 1);
    return slots;
  }
  return 0;
}

void SetTypeDesc(VARTYPE vt, TYPEDESC* desc, TYPEDESC* pointee) {
  if (vt & VT_BYREF) {
    pointee->vt = vt & ~VT_BYREF;
    desc->vt = VT_PTR;
    desc->lptdesc = pointee;
  } else {
    desc->vt = vt;
  }
}

}  // namespace

TypeInfo::TypeInfo(TypeLib* lib, const TypeLibType* type, UINT index, bool vtable_half)
    : lib_(lib),
      type_(type),
      index_(index),
      vtable_half_(vtable_half),
      kind_(vtable_half ? TKIND_INTERFACE : type->kind) {
  funcs_.reserve(type->funcs.size());
  for (const TypeLibFunc& f : type->funcs) {
    FuncInfo fi{&f, f.params.begin(), static_cast<uint16_t>(f.params.size()), 0, false};
    fi.has_retval = fi.declared > 0 && (fi.params[fi.declared - 1].flags & PARAMFLAG_FRETVAL);
    fi.args = static_cast<uint16_t>(fi.declared - (fi.has_retval ? 1 : 0));
    funcs_.push_back(fi);
  }
  by_memid_.reserve(funcs_.size());
  for (size_t i = 0; i < funcs_.size(); ++i)
    by_memid_.push_back({funcs_[i].func->memid, static_cast<uint16_t>(i)});
  std::stable_sort(by_memid_.begin(), by_memid_.end(),
                   [](const ByMemid& a, const ByMemid& b) { return a.memid < b.memid; });
}

const FuncInfo* TypeInfo::Find(MEMBERID memid, WORD flags, bool* known) const {
  auto it = std::lower_bound(by_memid_.begin(), by_memid_.end(), memid,
                             [](const ByMemid& e, MEMBERID m) { return e.memid < m; });
  *known = it != by_memid_.end() && it->memid == memid;
  for (; it != by_memid_.end() && it->memid == memid; ++it) {
    const FuncInfo& fi = funcs_[it->func];
    if (fi.func->invkind & flags) return &fi;
  }
  return nullptr;
}

const FuncInfo* TypeInfo::FindFirst(MEMBERID memid) const {
  for (const FuncInfo& fi : funcs_)
    if (fi.func->memid == memid) return &fi;
  return nullptr;
}

ULONG TypeInfo::OwnerAddRef() {
  return lib_->AddRef();
}
ULONG TypeInfo::OwnerRelease() {
  return lib_->Release();
}

STDMETHODIMP TypeInfo::GetTypeAttr(TYPEATTR** ppTypeAttr) {
  if (!ppTypeAttr) return E_INVALIDARG;
  *ppTypeAttr = NewRecord<TYPEATTR>();
  if (!*ppTypeAttr) return E_OUTOFMEMORY;
  TYPEATTR& a = **ppTypeAttr;
  a.guid = *type_->guid;
  a.lcid = lib_->data().lcid;
  a.memidConstructor = MEMBERID_NIL;
  a.memidDestructor = MEMBERID_NIL;
  a.cbSizeInstance = kPointerSize;
  a.typekind = kind_;
  a.cFuncs = static_cast<WORD>(funcs_.size());
  a.cbAlignment = kPointerSize;
  a.wTypeFlags = type_->flags;
  a.tdescAlias.vt = VT_EMPTY;
  switch (kind_) {
    case TKIND_COCLASS:
      a.cImplTypes = static_cast<WORD>(type_->impls.size());
      break;
    case TKIND_DISPATCH:
      a.cImplTypes = 1;
      a.cbSizeVft = 7 * kPointerSize;
      a.wTypeFlags |= TYPEFLAG_FDISPATCHABLE;
      if (dual()) a.wTypeFlags |= TYPEFLAG_FOLEAUTOMATION;
      break;
    default:
      a.cImplTypes = type_->base ? 1 : 0;
      a.cbSizeVft = static_cast<WORD>(VtableSlots(lib_->data(), *type_->guid) * kPointerSize);
      if (dual()) a.wTypeFlags |= TYPEFLAG_FDISPATCHABLE | TYPEFLAG_FOLEAUTOMATION;
      break;
  }
  return S_OK;
}

STDMETHODIMP_(void) TypeInfo::ReleaseTypeAttr(TYPEATTR* pTypeAttr) {
  delete pTypeAttr;
}

STDMETHODIMP TypeInfo::GetTypeComp(ITypeComp** ppTComp) {
  if (ppTComp) *ppTComp = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP TypeInfo::GetFuncDesc(UINT index, FUNCDESC** ppFuncDesc) {
  if (!ppFuncDesc) return E_INVALIDARG;
  *ppFuncDesc = nullptr;
  if (index >= funcs_.size()) return TYPE_E_ELEMENTNOTFOUND;
  const FuncInfo& fi = funcs_[index];
  const TypeLibFunc& f = *fi.func;
  const bool vtable = kind_ == TKIND_INTERFACE;
  // The dispatch half of a dual hides the [out, retval] parameter: it is the result.
  const UINT shown = (vtable || !dual()) ? fi.declared : fi.args;
  // One block: the FUNCDESC, its parameter ELEMDESCs, then one pointee TYPEDESC per parameter
  // and one for the result.
  const size_t size = sizeof(FUNCDESC) + shown * sizeof(ELEMDESC) + (shown + 1) * sizeof(TYPEDESC);
  void* block =
      ShouldFailAllocation(AllocKind::Heap) ? nullptr : ::operator new(size, std::nothrow);
  if (!block) return E_OUTOFMEMORY;
  auto* d = new (block) FUNCDESC{};
  auto* params = reinterpret_cast<ELEMDESC*>(d + 1);
  auto* pointees = reinterpret_cast<TYPEDESC*>(params + shown);
  d->memid = f.memid;
  d->lprgelemdescParam = shown ? params : nullptr;
  d->funckind = vtable ? FUNC_PUREVIRTUAL : FUNC_DISPATCH;
  d->invkind = f.invkind;
  d->callconv = CC_STDCALL;
  d->cParams = static_cast<SHORT>(shown);
  d->oVft = static_cast<SHORT>(f.vtable_slot >= 0 ? f.vtable_slot * kPointerSize : 0);
  d->wFuncFlags = f.flags;
  for (UINT i = 0; i < shown; ++i) {
    new (&params[i]) ELEMDESC{};
    new (&pointees[i]) TYPEDESC{};
    SetTypeDesc(fi.params[i].vt, &params[i].tdesc, &pointees[i]);
    params[i].paramdesc.wParamFlags = fi.params[i].flags;
    if (fi.params[i].flags & PARAMFLAG_FOPT) ++d->cParamsOpt;
  }
  TYPEDESC* result_pointee = new (&pointees[shown]) TYPEDESC{};
  VARTYPE result = f.result;
  if (vtable) {
    result = VT_HRESULT;
  } else if (dual()) {
    result = fi.has_retval ? static_cast<VARTYPE>(fi.params[fi.declared - 1].vt & ~VT_BYREF)
                           : static_cast<VARTYPE>(VT_VOID);
  } else if (result == VT_EMPTY) {
    result = VT_VOID;
  }
  SetTypeDesc(result, &d->elemdescFunc.tdesc, result_pointee);
  *ppFuncDesc = d;
  return S_OK;
}

STDMETHODIMP_(void) TypeInfo::ReleaseFuncDesc(FUNCDESC* pFuncDesc) {
  ::operator delete(pFuncDesc);
}

STDMETHODIMP TypeInfo::GetVarDesc(UINT, VARDESC** ppVarDesc) {
  if (!ppVarDesc) return E_INVALIDARG;
  *ppVarDesc = nullptr;
  return TYPE_E_ELEMENTNOTFOUND;  // no type here has variables
}

STDMETHODIMP_(void) TypeInfo::ReleaseVarDesc(VARDESC*) {}

STDMETHODIMP TypeInfo::GetNames(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) {
  if (!rgBstrNames || !pcNames) return E_INVALIDARG;
  *pcNames = 0;
  const FuncInfo* fi = FindFirst(memid);
  if (!fi) return TYPE_E_ELEMENTNOTFOUND;
  UINT params = (kind_ == TKIND_INTERFACE || !dual()) ? fi->declared : fi->args;
  // The right-hand side of a property put is unnamed.
  const INVOKEKIND kind = fi->func->invkind;
  if ((kind == INVOKE_PROPERTYPUT || kind == INVOKE_PROPERTYPUTREF) && params > 0) --params;
  const UINT count = std::min(cMaxNames, params + 1);
  for (UINT i = 0; i < count; ++i) {
    const char16_t* name = i == 0 ? fi->func->name : fi->params[i - 1].name;
    rgBstrNames[i] = SysAllocString(name);
    if (!rgBstrNames[i]) {
      while (i > 0) SysFreeString(rgBstrNames[--i]);
      return E_OUTOFMEMORY;
    }
  }
  *pcNames = count;
  return S_OK;
}

STDMETHODIMP TypeInfo::GetRefTypeOfImplType(UINT index, HREFTYPE* pRefType) {
  if (!pRefType) return E_INVALIDARG;
  if (kind_ == TKIND_COCLASS) {
    if (index >= type_->impls.size()) return TYPE_E_ELEMENTNOTFOUND;
    return lib_->RefOf(*type_->impls.begin()[index].iid, false, pRefType) ? S_OK
                                                                          : TYPE_E_ELEMENTNOTFOUND;
  }
  if (index == static_cast<UINT>(-1)) {
    // The dispatch half of a dual names its vtable half.
    if (kind_ != TKIND_DISPATCH || !dual()) return TYPE_E_ELEMENTNOTFOUND;
    *pRefType = (index_ << 1) | 1;
    return S_OK;
  }
  if (index != 0) return TYPE_E_ELEMENTNOTFOUND;
  if (kind_ == TKIND_DISPATCH) return lib_->RefOf(IID_IDispatch, false, pRefType) ? S_OK : E_FAIL;
  if (!type_->base) return TYPE_E_ELEMENTNOTFOUND;
  return lib_->RefOf(*type_->base, true, pRefType) ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

STDMETHODIMP TypeInfo::GetImplTypeFlags(UINT index, INT* pImplTypeFlags) {
  if (!pImplTypeFlags) return E_INVALIDARG;
  *pImplTypeFlags = 0;
  if (kind_ == TKIND_COCLASS) {
    if (index >= type_->impls.size()) return TYPE_E_ELEMENTNOTFOUND;
    *pImplTypeFlags = type_->impls.begin()[index].flags;
    return S_OK;
  }
  const bool has_base = kind_ == TKIND_DISPATCH || type_->base;
  return index == 0 && has_base ? S_OK : TYPE_E_ELEMENTNOTFOUND;
}

STDMETHODIMP TypeInfo::GetRefTypeInfo(HREFTYPE hRefType, ITypeInfo** ppTInfo) {
  return lib_->ResolveRef(hRefType, ppTInfo);
}

STDMETHODIMP TypeInfo::GetDocumentation(MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString,
                                        DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
  const char16_t* name = type_->name;
  const char16_t* help = type_->help;
  if (memid != MEMBERID_NIL) {
    const FuncInfo* fi = FindFirst(memid);
    if (!fi) return TYPE_E_ELEMENTNOTFOUND;
    name = fi->func->name;
    help = fi->func->help;
  }
  if (pdwHelpContext) *pdwHelpContext = 0;
  if (pBstrHelpFile) *pBstrHelpFile = nullptr;
  if (pBstrDocString) *pBstrDocString = nullptr;
  HRESULT hr = CopyName(name, pBstrName);
  if (SUCCEEDED(hr)) hr = CopyName(help, pBstrDocString);
  if (FAILED(hr) && pBstrName) {
    SysFreeString(*pBstrName);
    *pBstrName = nullptr;
  }
  return hr;
}

STDMETHODIMP TypeInfo::GetDllEntry(MEMBERID, INVOKEKIND, BSTR* pBstrDllName, BSTR* pBstrName,
                                   WORD* pwOrdinal) {
  if (pBstrDllName) *pBstrDllName = nullptr;
  if (pBstrName) *pBstrName = nullptr;
  if (pwOrdinal) *pwOrdinal = 0;
  return TYPE_E_BADMODULEKIND;  // only module types have entry points
}

STDMETHODIMP TypeInfo::AddressOfMember(MEMBERID, INVOKEKIND, PVOID* ppv) {
  if (ppv) *ppv = nullptr;
  return TYPE_E_BADMODULEKIND;
}

STDMETHODIMP TypeInfo::CreateInstance(IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj) {
  if (!ppvObj) return E_INVALIDARG;
  *ppvObj = nullptr;
  if (kind_ != TKIND_COCLASS) return TYPE_E_WRONGTYPEKIND;
  return CoCreateInstance(*type_->guid, pUnkOuter, CLSCTX_SERVER, riid, ppvObj);
}

STDMETHODIMP TypeInfo::GetMops(MEMBERID, BSTR* pBstrMops) {
  if (!pBstrMops) return E_INVALIDARG;
  *pBstrMops = nullptr;
  return S_OK;
}

STDMETHODIMP TypeInfo::GetContainingTypeLib(ITypeLib** ppTLib, UINT* pIndex) {
  if (!ppTLib) return E_INVALIDARG;
  lib_->AddRef();
  *ppTLib = lib_;
  if (pIndex) *pIndex = index_;
  return S_OK;
}

}  // namespace winplat::typelib
