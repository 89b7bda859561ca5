// The scanner control's print-image loader on any file: the input is written to a file that
// the control loads through XSendPrinterDataFromFile, as a page would hand it over.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "control_module.h"
#include "ravelo_test.h"

namespace {

DEFINE_GUID(CLSID_Brellix, 0x5b1e7c43, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f,
            0x01);
constexpr DISPID kStartUp = 1;
constexpr DISPID kSendPrinterDataFromFile = 70;

// Never unloaded: the process ends with the module loaded, as a host's does when it exits
// without freeing its libraries (a FreeLibrary from a static destructor would run the
// module's detach after its own statics are gone).
fuzz::ControlModule* g_module = nullptr;
IDispatch* g_control = nullptr;
LONG g_device = 0;
// Two files taken in turn: the control reads a file again only when the path changes.
std::string g_paths[2];
int g_turn = 0;

VARIANT Long(LONG v) {
  VARIANT r;
  r.vt = VT_I4;
  r.lVal = v;
  return r;
}

HRESULT Call(DISPID id, VARIANT* reversed, UINT count) {
  DISPPARAMS params = {reversed, nullptr, count, 0};
  return g_control->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                           nullptr, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string dir = fuzz::MakeRunFolder("print-image-fuzz");
  g_paths[0] = dir + "/image-a.bmp";
  g_paths[1] = dir + "/image-b.bmp";
  g_module = new fuzz::ControlModule("Brellix.OCX", CLSID_Brellix);
  g_control = g_module->Create();
  SHORT rv = -1;
  VARIANT args[2];
  args[1].vt = VT_I4 | VT_BYREF;
  args[1].plVal = &g_device;
  args[0].vt = VT_I2 | VT_BYREF;
  args[0].piVal = &rv;
  if (FAILED(Call(kStartUp, args, 2)) || rv != 0) {
    std::fprintf(stderr, "the scanner did not start\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& file = g_paths[g_turn];
  g_turn ^= 1;
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (f == nullptr || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) std::abort();
  fuzz::LiveObjectCheck live;
  const std::u16string wide(file.begin(), file.end());
  BSTR path = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  BSTR text = SysAllocString(u"PAY");
  SHORT rv = 0;
  VARIANT args[7];  // in reverse: ResultVal first
  args[0].vt = VT_I2 | VT_BYREF;
  args[0].piVal = &rv;
  args[1] = Long(0);  // ImgOffset
  args[2].vt = VT_BSTR;
  args[2].bstrVal = path;
  args[3] = Long(0);  // TextOffset
  args[4].vt = VT_BSTR | VT_BYREF;
  args[4].pbstrVal = &text;
  args[5] = Long(1);  // Head
  args[6] = Long(g_device);
  Call(kSendPrinterDataFromFile, args, 7);
  RaveloTest_WaitPosted();
  fuzz::PumpMessages();
  SysFreeString(text);
  SysFreeString(path);
  return 0;
}
