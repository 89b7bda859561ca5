// The upload control's IDispatch::Invoke with arbitrary calls. Host is set to 127.0.0.1 on a
// port nothing listens on before every call but a call on Host itself, so an upload fails at
// once and nothing leaves the machine.
#include <arpa/inet.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "control_module.h"
#include "fuzz_variants.h"
#include "remitra_interfaces.h"

namespace {

constexpr int kMaxCalls = 8;

// Never unloaded: the process ends with the module loaded, as a host's does when it exits
// without freeing its libraries (a FreeLibrary from a static destructor would run the
// module's detach after its own statics are gone).
fuzz::ControlModule* g_module = nullptr;
BSTR g_closed_host = nullptr;

// A port on 127.0.0.1 that was free a moment ago.
uint16_t ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    std::perror("no free port");
    std::abort();
  }
  close(s);
  return ntohs(a.sin_port);
}

void PutClosedHost(IDispatch* control) {
  IRemitraCtl* ctl = nullptr;
  if (FAILED(control->QueryInterface(IID_IRemitraCtl, reinterpret_cast<void**>(&ctl))) ||
      FAILED(ctl->put_Host(g_closed_host))) {
    std::fprintf(stderr, "cannot point Host at the closed port\n");
    std::abort();
  }
  ctl->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A registry of the run's own, and no proxy that could carry a request elsewhere.
  const std::string dir = fuzz::MakeRunFolder("remitra-fuzz");
  setenv("WINPLAT_REGISTRY", (dir + "/registry.db").c_str(), 1);
  for (const char* proxy : {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
    unsetenv(proxy);
  if (FAILED(CoInitialize(nullptr))) std::abort();
  g_module = new fuzz::ControlModule("Remitra.dll", CLSID_RemitraCtl);
  auto register_server = reinterpret_cast<HRESULT (*)()>(
      reinterpret_cast<void*>(GetProcAddress(g_module->module(), "DllRegisterServer")));
  if (register_server == nullptr || FAILED(register_server())) std::abort();
  const std::string host = "127.0.0.1:" + std::to_string(ClosedPort());
  const std::u16string wide(host.begin(), host.end());
  g_closed_host = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::LiveObjectCheck live;
  IDispatch* control = g_module->Create();
  for (int i = 0; i < kMaxCalls && in.remaining_bytes() > 0; ++i) {
    fuzz::VariantBuilder args(in);
    const DISPID dispid =
        in.ConsumeBool() ? in.ConsumeIntegralInRange<DISPID>(-6, 8) : in.ConsumeIntegral<DISPID>();
    if (dispid != DISPID_REMITRA_HOST) PutClosedHost(control);
    fuzz::InvokeFuzzed(control, dispid, in, args);
  }
  control->Release();
  return 0;
}
