// Internal: the ITypeLib and ITypeInfo objects served over a winplat::TypeLibData.
#pragma once
#include <memory>
#include <new>
#include <vector>

#include "oleauto.h"
#include "winplat/com_object.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/type_library_data.h"

namespace winplat::typelib {

class TypeLib;

// Reference types: (type index << 1) | 1 for the vtable half of a dual interface; with
// kStdOleRef set, the index of a type of the built-in standard library (IUnknown, IDispatch).
inline constexpr HREFTYPE kStdOleRef = 0x80000000u;

// One member as Invoke and the descriptions see it.
struct FuncInfo {
  const TypeLibFunc* func;
  const TypeLibParam* params;  // declared parameters, retval included
  uint16_t declared;           // number of declared parameters
  uint16_t args;               // parameters a caller passes (declared minus retval)
  bool has_retval;             // the last declared parameter is [out, retval]
};

// One type description: a declared type, or the vtable half of a dual interface. It lives as
// long as its library: one count for both.
class TypeInfo final : public com::ComObject<TypeInfo, com::ForwardedLifetime, ITypeInfo> {
 public:
  TypeInfo(TypeLib* lib, const TypeLibType* type, UINT index, bool vtable_half);

  // The view's kind: TKIND_DISPATCH for a dual's dispatch half, TKIND_INTERFACE for its
  // vtable half, the declared kind otherwise.
  TYPEKIND kind() const { return kind_; }
  const TypeLibType& type() const { return *type_; }
  UINT index() const { return index_; }
  bool vtable_half() const { return vtable_half_; }
  bool dual() const { return (type_->flags & TYPEFLAG_FDUAL) != 0; }
  const std::vector<FuncInfo>& funcs() const { return funcs_; }
  // The member with memid whose invoke kind is in flags (DISPATCH_*), or null; *known tells
  // whether memid names a member at all.
  const FuncInfo* Find(MEMBERID memid, WORD flags, bool* known) const;
  // The first member with memid, or null.
  const FuncInfo* FindFirst(MEMBERID memid) const;

  ULONG OwnerAddRef();
  ULONG OwnerRelease();

  STDMETHOD(GetTypeAttr)(TYPEATTR** ppTypeAttr) override;
  STDMETHOD(GetTypeComp)(ITypeComp** ppTComp) override;
  STDMETHOD(GetFuncDesc)(UINT index, FUNCDESC** ppFuncDesc) override;
  STDMETHOD(GetVarDesc)(UINT index, VARDESC** ppVarDesc) override;
  STDMETHOD(GetNames)(MEMBERID memid, BSTR* rgBstrNames, UINT cMaxNames, UINT* pcNames) override;
  STDMETHOD(GetRefTypeOfImplType)(UINT index, HREFTYPE* pRefType) override;
  STDMETHOD(GetImplTypeFlags)(UINT index, INT* pImplTypeFlags) override;
  STDMETHOD(GetIDsOfNames)(LPOLESTR* rgszNames, UINT cNames, MEMBERID* pMemId) override;
  STDMETHOD(Invoke)
  (PVOID pvInstance, MEMBERID memid, WORD wFlags, DISPPARAMS* pDispParams, VARIANT* pVarResult,
   EXCEPINFO* pExcepInfo, UINT* puArgErr) override;
  STDMETHOD(GetDocumentation)
  (MEMBERID memid, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
   BSTR* pBstrHelpFile) override;
  STDMETHOD(GetDllEntry)
  (MEMBERID memid, INVOKEKIND invKind, BSTR* pBstrDllName, BSTR* pBstrName,
   WORD* pwOrdinal) override;
  STDMETHOD(GetRefTypeInfo)(HREFTYPE hRefType, ITypeInfo** ppTInfo) override;
  STDMETHOD(AddressOfMember)(MEMBERID memid, INVOKEKIND invKind, PVOID* ppv) override;
  STDMETHOD(CreateInstance)(IUnknown* pUnkOuter, REFIID riid, PVOID* ppvObj) override;
  STDMETHOD(GetMops)(MEMBERID memid, BSTR* pBstrMops) override;
  STDMETHOD(GetContainingTypeLib)(ITypeLib** ppTLib, UINT* pIndex) override;
  STDMETHOD_(void, ReleaseTypeAttr)(TYPEATTR* pTypeAttr) override;
  STDMETHOD_(void, ReleaseFuncDesc)(FUNCDESC* pFuncDesc) override;
  STDMETHOD_(void, ReleaseVarDesc)(VARDESC* pVarDesc) override;

 private:
  HRESULT InvokeVtable(const FuncInfo& fi, PVOID instance, WORD flags, DISPPARAMS* dp,
                       VARIANT* result, EXCEPINFO* excep, UINT* arg_err);

  TypeLib* lib_;
  const TypeLibType* type_;
  UINT index_;
  bool vtable_half_;
  TYPEKIND kind_;
  std::vector<FuncInfo> funcs_;  // declaration order
  struct ByMemid {
    MEMBERID memid;
    uint16_t func;
  };
  std::vector<ByMemid> by_memid_;  // sorted by memid, then declaration order
};

class TypeLib final : public com::ComObject<TypeLib, com::HeapLifetime, ITypeLib> {
 public:
  // Builds the library over data after checking it; module (may be null) is released with
  // the library. On failure nothing is kept and the caller still owns module.
  static HRESULT Create(const TypeLibData* data, HMODULE module, TypeLib** out);

  const TypeLibData& data() const { return *data_; }
  UINT count() const { return static_cast<UINT>(infos_.size()); }
  TypeInfo* info(UINT index) const { return infos_[index].get(); }
  // The vtable half of the dual interface at index, or null.
  TypeInfo* vtable_half(UINT index) const { return halves_[index].get(); }
  // The reference type naming iid from a type of this library, or false.
  bool RefOf(const GUID& iid, bool vtable_half, HREFTYPE* ref) const;
  HRESULT ResolveRef(HREFTYPE ref, ITypeInfo** out);
  // The last Release: leaves the cache of opened libraries, then deletes the library.
  void OnFinalRelease();

  STDMETHOD_(UINT, GetTypeInfoCount)() override;
  STDMETHOD(GetTypeInfo)(UINT index, ITypeInfo** ppTInfo) override;
  STDMETHOD(GetTypeInfoType)(UINT index, TYPEKIND* pTKind) override;
  STDMETHOD(GetTypeInfoOfGuid)(REFGUID guid, ITypeInfo** ppTinfo) override;
  STDMETHOD(GetLibAttr)(TLIBATTR** ppTLibAttr) override;
  STDMETHOD(GetTypeComp)(ITypeComp** ppTComp) override;
  STDMETHOD(GetDocumentation)
  (INT index, BSTR* pBstrName, BSTR* pBstrDocString, DWORD* pdwHelpContext,
   BSTR* pBstrHelpFile) override;
  STDMETHOD(IsName)(LPOLESTR szNameBuf, ULONG lHashVal, BOOL* pfName) override;
  STDMETHOD(FindName)
  (LPOLESTR szNameBuf, ULONG lHashVal, ITypeInfo** ppTInfo, MEMBERID* rgMemId,
   USHORT* pcFound) override;
  STDMETHOD_(void, ReleaseTLibAttr)(TLIBATTR* pTLibAttr) override;

  ~TypeLib();

 private:
  TypeLib(const TypeLibData* data, HMODULE module);

  const TypeLibData* data_;
  HMODULE module_;
  std::vector<std::unique_ptr<TypeInfo>> infos_;
  std::vector<std::unique_ptr<TypeInfo>> halves_;
};

// The library over data, shared with earlier loads of the same data. Takes over one module
// reference (released when the library already existed or on failure).
HRESULT OpenTypeLib(const TypeLibData* data, HMODULE module, ITypeLib** out);

// The built-in standard library: IUnknown and IDispatch.
const TypeLibData& StdOleData();

// A zeroed record handed to a caller (TYPEATTR, TLIBATTR, ...); null when out of memory.
template <class T>
T* NewRecord() {
  if (ShouldFailAllocation(AllocKind::Heap)) return nullptr;
  return new (std::nothrow) T{};
}

// ASCII case-insensitive comparison of names.
bool NameEquals(const OLECHAR* a, const OLECHAR* b);

// Allocates a BSTR copy of text (null text: null BSTR) into *out when out is not null.
HRESULT CopyName(const char16_t* text, BSTR* out);

// Drops the calling thread's error information (cheap when there is none).
void ClearThreadErrorInfo();

}  // namespace winplat::typelib
