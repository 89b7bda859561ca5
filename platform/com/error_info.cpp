// Error information: the calling thread's current IErrorInfo (SetErrorInfo / GetErrorInfo)
// and the error object of CreateErrorInfo, which implements ICreateErrorInfo and IErrorInfo.
#include <new>
#include <string>

#include "type_library_impl.h"
#include "winplat/com_object.h"

namespace {

// The thread's error object; released when replaced, taken or when the thread ends.
struct ThreadErrorInfo {
  IErrorInfo* info = nullptr;
  ThreadErrorInfo() = default;
  ThreadErrorInfo(const ThreadErrorInfo&) = delete;
  ThreadErrorInfo& operator=(const ThreadErrorInfo&) = delete;
  ~ThreadErrorInfo() {
    if (info) info->Release();
  }
};

thread_local ThreadErrorInfo t_error;

// IErrorInfo is the object's identity.
class ErrorObject final : public winplat::com::ComObject<ErrorObject, winplat::com::HeapLifetime,
                                                         IErrorInfo, ICreateErrorInfo> {
 public:
  STDMETHOD(SetGUID)(REFGUID rguid) override {
    guid_ = rguid;
    return S_OK;
  }
  STDMETHOD(SetSource)(LPOLESTR szSource) override { return Store(szSource, &source_); }
  STDMETHOD(SetDescription)(LPOLESTR szDescription) override {
    return Store(szDescription, &description_);
  }
  STDMETHOD(SetHelpFile)(LPOLESTR szHelpFile) override { return Store(szHelpFile, &help_file_); }
  STDMETHOD(SetHelpContext)(DWORD dwHelpContext) override {
    help_context_ = dwHelpContext;
    return S_OK;
  }

  STDMETHOD(GetGUID)(GUID* pGUID) override {
    if (!pGUID) return E_INVALIDARG;
    *pGUID = guid_;
    return S_OK;
  }
  STDMETHOD(GetSource)(BSTR* pBstrSource) override { return Give(source_, pBstrSource); }
  STDMETHOD(GetDescription)(BSTR* pBstrDescription) override {
    return Give(description_, pBstrDescription);
  }
  STDMETHOD(GetHelpFile)(BSTR* pBstrHelpFile) override { return Give(help_file_, pBstrHelpFile); }
  STDMETHOD(GetHelpContext)(DWORD* pdwHelpContext) override {
    if (!pdwHelpContext) return E_INVALIDARG;
    *pdwHelpContext = help_context_;
    return S_OK;
  }

 private:
  struct Text {
    std::u16string value;
    bool set = false;  // never set: the getter gives a null BSTR
  };

  static HRESULT Store(LPOLESTR text, Text* field) {
    try {
      field->value = text ? std::u16string(text) : std::u16string();
      field->set = text != nullptr;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }
  static HRESULT Give(const Text& field, BSTR* out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    if (!field.set) return S_OK;
    *out = SysAllocStringLen(field.value.data(), static_cast<UINT>(field.value.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
  }

  GUID guid_ = GUID_NULL;
  Text source_;
  Text description_;
  Text help_file_;
  DWORD help_context_ = 0;
};

}  // namespace

namespace winplat::typelib {

void ClearThreadErrorInfo() {
  ThreadErrorInfo& t = t_error;
  if (t.info) {
    IErrorInfo* old = t.info;
    t.info = nullptr;
    old->Release();
  }
}

}  // namespace winplat::typelib

STDAPI SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo) {
  if (dwReserved != 0) return E_INVALIDARG;
  if (perrinfo) perrinfo->AddRef();
  IErrorInfo* old = t_error.info;
  t_error.info = perrinfo;
  if (old) old->Release();
  return S_OK;
}

STDAPI GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo) {
  if (dwReserved != 0 || !pperrinfo) return E_INVALIDARG;
  // The caller takes the thread's reference; the thread has none afterwards.
  *pperrinfo = t_error.info;
  t_error.info = nullptr;
  return *pperrinfo ? S_OK : S_FALSE;
}

STDAPI CreateErrorInfo(ICreateErrorInfo** pperrinfo) {
  if (!pperrinfo) return E_INVALIDARG;
  auto* object = winplat::ShouldFailAllocation(winplat::AllocKind::Heap) ? nullptr
                                                                         : new (std::nothrow)
                                                                               ErrorObject();
  *pperrinfo = object;
  return object ? S_OK : E_OUTOFMEMORY;
}
