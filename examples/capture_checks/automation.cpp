#include "automation.h"

#include <cstdio>

namespace capture {

std::u16string Wide(const std::string& text) {
  if (text.empty()) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::u16string wide(static_cast<size_t>(n), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

std::string Narrow(const OLECHAR* text) {
  if (text == nullptr || *text == 0) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
  out.resize(static_cast<size_t>(n - 1));
  return out;
}

std::string Narrow(const std::u16string& text) {
  return Narrow(text.c_str());
}

namespace {

// A VARIANT of type vt whose value `set` fills in.
template <class Set>
VARIANT Holding(VARTYPE vt, Set set) {
  VARIANT r;
  VariantInit(&r);
  r.vt = vt;
  set(r);
  return r;
}

}  // namespace

VARIANT I2(SHORT v) {
  return Holding(VT_I2, [v](VARIANT& r) { r.iVal = v; });
}
VARIANT I4(LONG v) {
  return Holding(VT_I4, [v](VARIANT& r) { r.lVal = v; });
}
VARIANT Bool(bool v) {
  return Holding(VT_BOOL, [v](VARIANT& r) { r.boolVal = v ? VARIANT_TRUE : VARIANT_FALSE; });
}
VARIANT Text(BSTR v) {
  return Holding(VT_BSTR, [v](VARIANT& r) { r.bstrVal = v; });
}
VARIANT RefI2(SHORT* p) {
  return Holding(VT_I2 | VT_BYREF, [p](VARIANT& r) { r.piVal = p; });
}
VARIANT RefI4(LONG* p) {
  return Holding(VT_I4 | VT_BYREF, [p](VARIANT& r) { r.plVal = p; });
}
VARIANT RefText(BSTR* p) {
  return Holding(VT_BSTR | VT_BYREF, [p](VARIANT& r) { r.pbstrVal = p; });
}

Bstr::Bstr(const std::string& utf8) {
  const std::u16string wide = Wide(utf8);
  b_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

Automation::~Automation() {
  if (object_ != nullptr) object_->Release();
}

bool Automation::Bind(IDispatch* object, const std::vector<std::u16string>& names) {
  if (object_ != nullptr) object_->Release();
  object_ = object;
  object_->AddRef();
  ids_.clear();
  for (const std::u16string& name : names) {
    std::u16string copy = name;
    LPOLESTR one = copy.data();
    DISPID id = DISPID_UNKNOWN;
    const HRESULT hr = object_->GetIDsOfNames(IID_NULL, &one, 1, LOCALE_USER_DEFAULT, &id);
    if (FAILED(hr)) {
      error_ = "the control has no member " + Narrow(name) + " (" + HresultText(hr) + ")";
      return false;
    }
    ids_[name] = id;
  }
  return true;
}

HRESULT Automation::Call(const std::u16string& name, std::vector<VARIANT> args) {
  auto it = ids_.find(name);
  if (object_ == nullptr || it == ids_.end()) return DISP_E_UNKNOWNNAME;
  std::vector<VARIANT> reversed(args.rbegin(), args.rend());
  DISPPARAMS dp = {reversed.empty() ? nullptr : reversed.data(), nullptr,
                   static_cast<UINT>(reversed.size()), 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep{};
  UINT arg_err = 0;
  const HRESULT hr = object_->Invoke(it->second, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                     &dp, &result, &excep, &arg_err);
  VariantClear(&result);
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  return hr;
}

std::string HresultText(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace capture
