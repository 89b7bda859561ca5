// The upload control as a container uses it: Remitra.dll registered in the test's registry
// (class and type library), objects made with CoCreateInstance, and calls through IDispatch
// by name or dispid with VARIANT arguments.
#pragma once
#include <atlbase.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

#include "https_service.h"
#include "remitra_interfaces.h"

namespace upload_test {

std::filesystem::path RemitraPath();

// Registers Remitra.dll for the machine through its DllRegisterServer.
void RegisterRemitra();

// A new control, through CoCreateInstance; fails the test when it cannot be made.
ATL::CComPtr<IRemitraCtl> CreateControl();

// A BSTR-typed VARIANT argument; null_bstr gives VT_BSTR with a null pointer.
ATL::CComVariant Text(const char16_t* text);
ATL::CComVariant NullText();
// A BSTR-typed VARIANT of all n characters of text, NUL characters included.
ATL::CComVariant TextOfLength(const char16_t* text, size_t n);

// IDispatch calls by name (looked up with GetIDsOfNames) or by dispid.
class Dispatch {
 public:
  explicit Dispatch(IDispatch* d) : d_(d) {}
  DISPID Id(const char16_t* name) const;
  // Arguments in their declared order.
  HRESULT Call(DISPID id, WORD flags, std::initializer_list<VARIANT> args,
               VARIANT* result = nullptr) const;
  HRESULT Method(const char16_t* name, std::initializer_list<VARIANT> args) const {
    return Call(Id(name), DISPATCH_METHOD, args);
  }
  // The property's value as text; the HRESULT of the get through *hr when given.
  std::u16string Get(const char16_t* name, HRESULT* hr = nullptr) const;
  HRESULT Put(const char16_t* name, const VARIANT& value) const;
  // The scode of the exception that the last call reported (DISP_E_EXCEPTION), else 0.
  SCODE exception_scode() const { return scode_; }

 private:
  IDispatch* d_;
  mutable SCODE scode_ = 0;
};

// The text of a BSTR (all its characters).
std::u16string Str(BSTR s);
// UTF-16 of an ASCII text.
std::u16string U16(const std::string& ascii);

// Remitra.dll loaded by path, with COM initialized, for the tests that call its exports.
template <typename Base = ::testing::Test>
class LoadedRemitraTest : public Base {
 protected:
  using RegisterFn = HRESULT (*)();
  using InstallFn = HRESULT (*)(BOOL, LPCWSTR);

  void SetUp() override {
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    path_ = U16(RemitraPath().string());
    module_ = LoadLibraryW(path_.c_str());
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override {
    if (module_ != nullptr) FreeLibrary(module_);
    CoUninitialize();
  }

  void* Export(const char* name) { return reinterpret_cast<void*>(GetProcAddress(module_, name)); }

  std::u16string path_;
  HMODULE module_ = nullptr;
};

// Each test of a suite derived from this has the HTTPS service (started once per process),
// COM initialized, Remitra registered, a control whose Host is the service's good listener,
// and REMITRA_CA_BUNDLE naming the test CA.
class UploadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  HttpsService& service() { return *service_; }
  // A file of `size` bytes of varied content (every byte value) in the test's folder.
  std::filesystem::path MakeFile(const std::string& name, size_t size);
  static std::string ReadAll(const std::filesystem::path& p);
  std::u16string LastResult();

  ATL::CComPtr<IRemitraCtl> ctl_;
  std::unique_ptr<Dispatch> disp_;
  std::filesystem::path dir_;

 private:
  static HttpsService* service_;
};

}  // namespace upload_test
