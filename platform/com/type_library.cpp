// ITypeLib over a winplat::TypeLibData: checking the data, the shared-library cache, and the
// library-level methods.
#include <algorithm>
#include <mutex>
#include <new>

#include "libloaderapi.h"
#include "type_library_impl.h"
#include "variant_internal.h"

namespace winplat::typelib {
namespace {

constexpr size_t kMaxParams = 64;
constexpr int kMaxBaseDepth = 16;

// VARIANT storage of a VARTYPE: types that one C++ parameter type carries compare equal.
VARTYPE Storage(VARTYPE vt) {
  const VARTYPE byref = vt & VT_BYREF;
  VARTYPE base = vt & VT_TYPEMASK;
  switch (base) {
    case VT_BOOL:
      base = VT_I2;
      break;
    case VT_ERROR:
    case VT_INT:
    case VT_HRESULT:
      base = VT_I4;
      break;
    case VT_UINT:
      base = VT_UI4;
      break;
    case VT_DATE:
      base = VT_R8;
      break;
    case VT_DISPATCH:
      base = VT_UNKNOWN;
      break;
    default:
      break;
  }
  return static_cast<VARTYPE>(base | byref);
}

// A declared parameter: an automation value or a VARIANT, by value or by reference.
bool ValidParamType(VARTYPE vt) {
  if (vt & (VT_ARRAY | VT_VECTOR | VT_RESERVED)) return false;
  const VARTYPE base = vt & VT_TYPEMASK;
  return base == VT_VARIANT || winplat::detail::IsAutomationValueType(base);
}

const TypeLibType* FindType(const TypeLibData& data, const GUID& guid) {
  for (const TypeLibType& t : data.types)
    if (t.guid && IsEqualGUID(*t.guid, guid)) return &t;
  return nullptr;
}

bool IsStdInterface(const GUID& iid) {
  return IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IDispatch);
}

bool KnownInterface(const TypeLibData& data, const GUID* iid) {
  if (!iid) return false;
  if (IsStdInterface(*iid)) return true;
  const TypeLibType* t = FindType(data, *iid);
  return t && t->kind != TKIND_COCLASS;
}

bool ValidFunc(const TypeLibType& type, const TypeLibFunc& f) {
  const bool vtable = type.kind == TKIND_INTERFACE || (type.flags & TYPEFLAG_FDUAL);
  if (!f.name) return false;
  if (f.invkind != INVOKE_FUNC && f.invkind != INVOKE_PROPERTYGET &&
      f.invkind != INVOKE_PROPERTYPUT && f.invkind != INVOKE_PROPERTYPUTREF)
    return false;
  if (f.params.size() > kMaxParams) return false;
  size_t index = 0;
  for (const TypeLibParam& p : f.params) {
    if (!p.name || !ValidParamType(p.vt)) return false;
    const bool last = ++index == f.params.size();
    if (p.flags & PARAMFLAG_FRETVAL) {
      // [out, retval]: the last parameter, a pointer, of a member that has a result to give.
      if (!last || !(p.vt & VT_BYREF) || !(p.flags & PARAMFLAG_FOUT)) return false;
      if (f.invkind == INVOKE_PROPERTYPUT || f.invkind == INVOKE_PROPERTYPUTREF) return false;
    }
    if ((p.flags & PARAMFLAG_FOUT) && !(p.vt & VT_BYREF)) return false;
  }
  if ((f.invkind == INVOKE_PROPERTYPUT || f.invkind == INVOKE_PROPERTYPUTREF) &&
      f.params.size() == 0)
    return false;
  if (!vtable) return true;
  const SHORT first_slot = (type.flags & TYPEFLAG_FDUAL) ? 7 : 3;
  if (f.vtable_slot < first_slot || f.result != VT_HRESULT || !f.thunk) return false;
  if (f.thunk->count != f.params.size() || !f.thunk->call) return false;
  index = 0;
  for (const TypeLibParam& p : f.params)
    if (Storage(p.vt) != Storage(f.thunk->types[index++])) return false;
  return true;
}

bool ValidType(const TypeLibData& data, const TypeLibType& t) {
  if (!t.guid || !t.name) return false;
  if (FindType(data, *t.guid) != &t) return false;  // one type per GUID
  switch (t.kind) {
    case TKIND_COCLASS:
      if (t.funcs.size() != 0) return false;
      for (const TypeLibImpl& i : t.impls)
        if (!KnownInterface(data, i.iid)) return false;
      return true;
    case TKIND_DISPATCH:
      if (t.base && !IsEqualGUID(*t.base, IID_IDispatch)) return false;
      break;
    case TKIND_INTERFACE: {
      if (t.flags & TYPEFLAG_FDUAL) return false;  // a dual is declared as TKIND_DISPATCH
      // The base chain ends at IUnknown within a few steps (no cycle).
      if (IsEqualGUID(*t.guid, IID_IUnknown) && !t.base) break;  // the root
      const TypeLibType* cur = &t;
      for (int depth = 0;; ++depth) {
        if (depth > kMaxBaseDepth || !cur->base || !KnownInterface(data, cur->base)) return false;
        if (IsStdInterface(*cur->base)) break;
        cur = FindType(data, *cur->base);
        if (cur->kind != TKIND_INTERFACE && !(cur->flags & TYPEFLAG_FDUAL)) return false;
        if (cur->kind == TKIND_DISPATCH) break;
      }
      break;
    }
    default:
      return false;
  }
  if (t.impls.size() != 0 || t.funcs.size() > 0xFFFF) return false;
  for (const TypeLibFunc& f : t.funcs) {
    if (!ValidFunc(t, f)) return false;
    int same = 0;  // a dispid once per invoke kind
    for (const TypeLibFunc& g : t.funcs)
      if (g.memid == f.memid && g.invkind == f.invkind) ++same;
    if (same != 1) return false;
  }
  return true;
}

bool ValidData(const TypeLibData& data) {
  if (!data.name || data.types.size() > 0x7FFF) return false;
  return std::all_of(data.types.begin(), data.types.end(),
                     [&](const TypeLibType& t) { return ValidType(data, t); });
}

std::mutex g_cache_mutex;
std::vector<TypeLib*> g_cache;  // every live library, each over different data

}  // namespace

TypeLib::TypeLib(const TypeLibData* data, HMODULE module) : data_(data), module_(module) {}

TypeLib::~TypeLib() {
  infos_.clear();
  halves_.clear();
  if (module_) FreeLibrary(module_);
}

HRESULT TypeLib::Create(const TypeLibData* data, HMODULE module, TypeLib** out) {
  *out = nullptr;
  if (data->format != kTypeLibFormat) return TYPE_E_UNSUPFORMAT;
  if (!ValidData(*data)) return TYPE_E_INVDATAREAD;
  std::unique_ptr<TypeLib> lib(new (std::nothrow) TypeLib(data, nullptr));
  if (!lib) return E_OUTOFMEMORY;
  try {
    UINT index = 0;
    for (const TypeLibType& t : data->types) {
      lib->infos_.push_back(std::make_unique<TypeInfo>(lib.get(), &t, index, false));
      lib->halves_.push_back((t.kind == TKIND_DISPATCH && (t.flags & TYPEFLAG_FDUAL))
                                 ? std::make_unique<TypeInfo>(lib.get(), &t, index, true)
                                 : nullptr);
      ++index;
    }
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  lib->module_ = module;
  *out = lib.release();
  return S_OK;
}

HRESULT OpenTypeLib(const TypeLibData* data, HMODULE module, ITypeLib** out) {
  std::lock_guard<std::mutex> lock(g_cache_mutex);
  for (TypeLib* lib : g_cache) {
    if (&lib->data() == data && lib->TryAddRef()) {
      if (module) FreeLibrary(module);  // the cached library holds its own reference
      *out = lib;
      return S_OK;
    }
  }
  TypeLib* lib = nullptr;
  HRESULT hr = TypeLib::Create(data, module, &lib);
  if (FAILED(hr)) {
    if (module) FreeLibrary(module);
    return hr;
  }
  try {
    g_cache.push_back(lib);
  } catch (const std::bad_alloc&) {
    delete lib;  // releases the module
    return E_OUTOFMEMORY;
  }
  *out = lib;
  return S_OK;
}

void TypeLib::OnFinalRelease() {
  {
    std::lock_guard<std::mutex> lock(g_cache_mutex);
    auto it = std::find(g_cache.begin(), g_cache.end(), this);
    if (it != g_cache.end()) g_cache.erase(it);
  }
  delete this;
}

bool TypeLib::RefOf(const GUID& iid, bool want_vtable_half, HREFTYPE* ref) const {
  UINT index = 0;
  for (const TypeLibType& t : data_->types) {
    if (IsEqualGUID(*t.guid, iid)) {
      *ref = (index << 1) | ((want_vtable_half && halves_[index]) ? 1u : 0u);
      return true;
    }
    ++index;
  }
  if (IsEqualGUID(iid, IID_IUnknown)) {
    *ref = kStdOleRef | 0;
    return true;
  }
  if (IsEqualGUID(iid, IID_IDispatch)) {
    *ref = kStdOleRef | 1;
    return true;
  }
  return false;
}

HRESULT TypeLib::ResolveRef(HREFTYPE ref, ITypeInfo** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (ref & kStdOleRef) {
    ITypeLib* std_lib = nullptr;
    HRESULT hr = OpenTypeLib(&StdOleData(), nullptr, &std_lib);
    if (FAILED(hr)) return hr;
    hr = std_lib->GetTypeInfo(ref & ~kStdOleRef, out);
    std_lib->Release();
    return hr;
  }
  const UINT index = ref >> 1;
  if (index >= count()) return TYPE_E_ELEMENTNOTFOUND;
  TypeInfo* info = (ref & 1) ? halves_[index].get() : infos_[index].get();
  if (!info) return TYPE_E_ELEMENTNOTFOUND;
  info->AddRef();
  *out = info;
  return S_OK;
}

STDMETHODIMP_(UINT) TypeLib::GetTypeInfoCount() {
  return count();
}

STDMETHODIMP TypeLib::GetTypeInfo(UINT index, ITypeInfo** ppTInfo) {
  if (!ppTInfo) return E_INVALIDARG;
  *ppTInfo = nullptr;
  if (index >= count()) return TYPE_E_ELEMENTNOTFOUND;
  infos_[index]->AddRef();
  *ppTInfo = infos_[index].get();
  return S_OK;
}

STDMETHODIMP TypeLib::GetTypeInfoType(UINT index, TYPEKIND* pTKind) {
  if (!pTKind) return E_INVALIDARG;
  if (index >= count()) return TYPE_E_ELEMENTNOTFOUND;
  *pTKind = infos_[index]->kind();
  return S_OK;
}

STDMETHODIMP TypeLib::GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** ppTinfo) {
  if (!ppTinfo) return E_INVALIDARG;
  *ppTinfo = nullptr;
  for (const auto& info : infos_) {
    if (IsEqualGUID(*info->type().guid, guid)) {
      info->AddRef();
      *ppTinfo = info.get();
      return S_OK;
    }
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

STDMETHODIMP TypeLib::GetLibAttr(TLIBATTR** ppTLibAttr) {
  if (!ppTLibAttr) return E_INVALIDARG;
  *ppTLibAttr = NewRecord<TLIBATTR>();
  if (!*ppTLibAttr) return E_OUTOFMEMORY;
  TLIBATTR& a = **ppTLibAttr;
  a.guid = data_->libid;
  a.lcid = data_->lcid;
  a.syskind = SYS_WIN64;
  a.wMajorVerNum = data_->major;
  a.wMinorVerNum = data_->minor;
  a.wLibFlags = data_->flags;
  return S_OK;
}

STDMETHODIMP_(void) TypeLib::ReleaseTLibAttr(TLIBATTR* pTLibAttr) {
  delete pTLibAttr;
}

STDMETHODIMP TypeLib::GetTypeComp(ITypeComp** ppTComp) {
  if (ppTComp) *ppTComp = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP TypeLib::GetDocumentation(INT index, BSTR* pBstrName, BSTR* pBstrDocString,
                                       DWORD* pdwHelpContext, BSTR* pBstrHelpFile) {
  const char16_t* name;
  const char16_t* help;
  if (index == -1) {
    name = data_->name;
    help = data_->help;
  } else if (index >= 0 && static_cast<UINT>(index) < count()) {
    name = infos_[index]->type().name;
    help = infos_[index]->type().help;
  } else {
    return TYPE_E_ELEMENTNOTFOUND;
  }
  if (pBstrName) *pBstrName = nullptr;
  if (pBstrDocString) *pBstrDocString = nullptr;
  if (pBstrHelpFile) *pBstrHelpFile = nullptr;
  if (pdwHelpContext) *pdwHelpContext = 0;
  HRESULT hr = CopyName(name, pBstrName);
  if (SUCCEEDED(hr)) hr = CopyName(help, pBstrDocString);
  if (FAILED(hr) && pBstrName) {
    SysFreeString(*pBstrName);
    *pBstrName = nullptr;
  }
  return hr;
}

namespace {

// Overwrites buf with the stored spelling of the name it matches (same length).
void TakeSpelling(LPOLESTR buf, const char16_t* stored) {
  for (; *stored; ++stored, ++buf) *buf = *stored;
}

}  // namespace

STDMETHODIMP TypeLib::IsName(LPOLESTR szNameBuf, ULONG, BOOL* pfName) {
  if (!szNameBuf || !pfName) return E_INVALIDARG;
  *pfName = FALSE;
  for (const TypeLibType& t : data_->types) {
    if (NameEquals(szNameBuf, t.name)) {
      TakeSpelling(szNameBuf, t.name);
      *pfName = TRUE;
      return S_OK;
    }
    for (const TypeLibFunc& f : t.funcs) {
      if (NameEquals(szNameBuf, f.name)) {
        TakeSpelling(szNameBuf, f.name);
        *pfName = TRUE;
        return S_OK;
      }
    }
  }
  return S_OK;
}

STDMETHODIMP TypeLib::FindName(LPOLESTR szNameBuf, ULONG, ITypeInfo** ppTInfo, MEMBERID* rgMemId,
                               USHORT* pcFound) {
  if (!szNameBuf || !ppTInfo || !rgMemId || !pcFound) return E_INVALIDARG;
  const USHORT max = *pcFound;
  USHORT found = 0;
  for (const auto& info : infos_) {
    if (found == max) break;
    const TypeLibType& t = info->type();
    MEMBERID memid = MEMBERID_NIL;
    bool match = NameEquals(szNameBuf, t.name);
    for (auto f = t.funcs.begin(); !match && f != t.funcs.end(); ++f) {
      if (NameEquals(szNameBuf, f->name)) {
        match = true;
        memid = f->memid;
      }
    }
    if (!match) continue;
    info->AddRef();
    ppTInfo[found] = info.get();
    rgMemId[found] = memid;
    ++found;
  }
  *pcFound = found;
  return S_OK;
}

bool NameEquals(const OLECHAR* a, const OLECHAR* b) {
  if (!a || !b) return false;
  for (;; ++a, ++b) {
    char16_t x = *a, y = *b;
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x - u'A' + u'a');
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y - u'A' + u'a');
    if (x != y) return false;
    if (x == 0) return true;
  }
}

HRESULT CopyName(const char16_t* text, BSTR* out) {
  if (!out) return S_OK;
  *out = nullptr;
  if (!text) return S_OK;
  *out = SysAllocString(text);
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace winplat::typelib

extern "C" WINPLAT_EXPORT HRESULT WinplatCreateTypeLib(const winplat::TypeLibData* data,
                                                       ITypeLib** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  if (!data) return E_INVALIDARG;
  return winplat::typelib::OpenTypeLib(data, nullptr, out);
}
