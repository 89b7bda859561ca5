// Calls an automation object through IDispatch by member name: the names are looked up once
// (GetIDsOfNames), then every call is an Invoke with arguments in declaration order.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "oleauto.h"
#include "windows.h"

namespace capture {

// UTF-8 and the automation's UTF-16 texts.
std::u16string Wide(const std::string& text);
std::string Narrow(const OLECHAR* text);
std::string Narrow(const std::u16string& text);

// VARIANT arguments; the referenced values live in the caller.
VARIANT I2(SHORT v);
VARIANT I4(LONG v);
VARIANT Bool(bool v);
VARIANT Text(BSTR v);  // the BSTR stays the caller's
VARIANT RefI2(SHORT* p);
VARIANT RefI4(LONG* p);
VARIANT RefText(BSTR* p);

// An owned BSTR.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const std::string& utf8);
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(b_); }
  BSTR get() const { return b_; }
  BSTR* out() {
    SysFreeString(b_);
    b_ = nullptr;
    return &b_;
  }
  std::string utf8() const { return b_ ? Narrow(b_) : std::string(); }

 private:
  BSTR b_ = nullptr;
};

class Automation {
 public:
  Automation() = default;
  Automation(const Automation&) = delete;
  Automation& operator=(const Automation&) = delete;
  ~Automation();

  // Takes a reference on `object` and looks up every name; false, with the missing name in
  // error(), when one is not a member.
  bool Bind(IDispatch* object, const std::vector<std::u16string>& names);
  // A method call; `args` in declaration order.
  HRESULT Call(const std::u16string& name, std::vector<VARIANT> args);
  const std::string& error() const { return error_; }

 private:
  IDispatch* object_ = nullptr;
  std::map<std::u16string, DISPID> ids_;
  std::string error_;
};

// "0x80004005" for an HRESULT.
std::string HresultText(HRESULT hr);

}  // namespace capture
