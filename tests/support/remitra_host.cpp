#include "remitra_host.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "upload_transfer.h"

namespace upload_test {
namespace fs = std::filesystem;

HttpsService* UploadTest::service_ = nullptr;

fs::path RemitraPath() {
  return BinDir() / "Remitra.dll";
}

std::u16string U16(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

std::u16string Str(BSTR s) {
  return s == nullptr ? u"" : std::u16string(s, SysStringLen(s));
}

void RegisterRemitra() {
  HMODULE module = LoadLibraryW(U16(RemitraPath().string()).c_str());
  ASSERT_NE(module, nullptr);
  auto register_server = reinterpret_cast<HRESULT (*)()>(
      reinterpret_cast<void*>(GetProcAddress(module, "DllRegisterServer")));
  EXPECT_NE(register_server, nullptr);
  if (register_server != nullptr) {
    EXPECT_EQ(register_server(), S_OK);
  }
  FreeLibrary(module);
}

ATL::CComPtr<IRemitraCtl> CreateControl() {
  ATL::CComPtr<IRemitraCtl> ctl;
  EXPECT_EQ(CoCreateInstance(CLSID_RemitraCtl, nullptr, CLSCTX_INPROC_SERVER, IID_IRemitraCtl,
                             reinterpret_cast<void**>(&ctl)),
            S_OK);
  return ctl;
}

ATL::CComVariant Text(const char16_t* text) {
  return ATL::CComVariant(text);
}

ATL::CComVariant NullText() {
  ATL::CComVariant v;
  v.vt = VT_BSTR;
  v.bstrVal = nullptr;
  return v;
}

ATL::CComVariant TextOfLength(const char16_t* text, size_t n) {
  ATL::CComVariant v;
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocStringLen(text, static_cast<UINT>(n));
  return v;
}

DISPID Dispatch::Id(const char16_t* name) const {
  DISPID id = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  EXPECT_EQ(d_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << "name";
  return id;
}

HRESULT Dispatch::Call(DISPID id, WORD flags, std::initializer_list<VARIANT> args,
                       VARIANT* result) const {
  std::vector<VARIANT> reversed(args.begin(), args.end());
  std::reverse(reversed.begin(), reversed.end());
  DISPID put = DISPID_PROPERTYPUT;
  DISPPARAMS params = {reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put;
    params.cNamedArgs = 1;
  }
  EXCEPINFO excep{};
  UINT arg_err = 0;
  HRESULT hr =
      d_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &excep, &arg_err);
  if (excep.pfnDeferredFillIn != nullptr) excep.pfnDeferredFillIn(&excep);
  scode_ = hr == DISP_E_EXCEPTION ? excep.scode : 0;
  SysFreeString(excep.bstrSource);
  SysFreeString(excep.bstrDescription);
  SysFreeString(excep.bstrHelpFile);
  return hr;
}

std::u16string Dispatch::Get(const char16_t* name, HRESULT* hr) const {
  ATL::CComVariant result;
  HRESULT got = Call(Id(name), DISPATCH_PROPERTYGET, {}, &result);
  if (hr != nullptr) *hr = got;
  EXPECT_EQ(result.vt, VT_BSTR);
  return result.vt == VT_BSTR ? Str(result.bstrVal) : u"<not a string>";
}

HRESULT Dispatch::Put(const char16_t* name, const VARIANT& value) const {
  return Call(Id(name), DISPATCH_PROPERTYPUT, {value});
}

void UploadTest::SetUpTestSuite() {}

void UploadTest::TearDownTestSuite() {
  delete service_;
  service_ = nullptr;
  unsetenv(remitra::kCaBundleVariable);
}

void UploadTest::SetUp() {
  // The service starts with the suite's first test, so that a failure to start fails a test.
  if (service_ == nullptr) {
    const char* tmp = std::getenv("TMPDIR");
    try {
      service_ = new HttpsService(fs::path(tmp != nullptr ? tmp : "/tmp") / "https-service");
    } catch (const std::exception& e) {
      FAIL() << "the HTTPS test service did not start: " << e.what();
    }
  }
  setenv(remitra::kCaBundleVariable, service_->ca_bundle().c_str(), 1);
  ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
  RegisterRemitra();
  ctl_ = CreateControl();
  ASSERT_TRUE(ctl_ != nullptr);
  disp_ = std::make_unique<Dispatch>(ctl_);
  ATL::CComBSTR host(service().Host().c_str());
  ASSERT_EQ(ctl_->put_Host(host), S_OK);
  service().Configure(Answer{});
  const char* tmp = std::getenv("TMPDIR");
  dir_ = fs::path(tmp != nullptr ? tmp : "/tmp") /
         ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::create_directories(dir_);
}

void UploadTest::TearDown() {
  disp_.reset();
  ctl_.Release();
  CoUninitialize();
}

fs::path UploadTest::MakeFile(const std::string& name, size_t size) {
  fs::path p = dir_ / name;
  std::string bytes(size, '\0');
  uint32_t x = 2463534242u;
  for (size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    bytes[i] = static_cast<char>(i < 256 ? i : (x & 0xFF));  // every byte value first
  }
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

std::string UploadTest::ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::u16string UploadTest::LastResult() {
  ATL::CComBSTR value;
  EXPECT_EQ(ctl_->get_LastResult(&value), S_OK);
  return Str(value);
}

}  // namespace upload_test
