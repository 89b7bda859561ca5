// The registrar's script language: any text, registered and then unregistered in a registry
// of the run's own, with replacements, per machine or per user.
#include <fuzzer/FuzzedDataProvider.h>
#include <statreg.h>

#include <cstdlib>
#include <string>

#include "control_module.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string dir = fuzz::MakeRunFolder("registrar-fuzz");
  setenv("WINPLAT_REGISTRY", (dir + "/registry.db").c_str(), 1);
  return 0;
}

namespace {

// Texts that %VALUE% may stand for: plain, empty, and with the script's own quote and
// braces (replacements are taken literally).
constexpr const char16_t* kValues[] = {u"Example Control", u"", u"it's {odd} = 'text'",
                                       u"%MODULE%"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The last bytes choose the options; the rest is the script.
  FuzzedDataProvider in(data, size);
  fuzz::LiveObjectCheck live;
  const bool per_user = in.ConsumeBool();
  const bool wide = in.ConsumeBool();
  const char16_t* value = kValues[in.ConsumeIntegralInRange<size_t>(0, 3)];
  ATL::CRegObject registrar;
  registrar.AddReplacement(u"MODULE", u"/opt/example/Example.dll");
  registrar.AddReplacement(u"CLSID", u"{5B1E7C43-3A2D-4E8F-9C61-0A4D2B7E1F01}");
  registrar.AddReplacement(u"VALUE", value);
  // The script: bytes widened, or UTF-16 units (little-endian); it ends at its first NUL.
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  std::u16string script;
  if (wide) {
    script.resize(bytes.size() / 2);
    for (size_t i = 0; i < script.size(); ++i)
      script[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                        static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  } else {
    script.assign(bytes.begin(), bytes.end());
  }
  ATL::AtlSetPerUserRegistration(per_user);
  registrar.StringRegister(script.c_str());
  registrar.StringUnregister(script.c_str());
  ATL::AtlSetPerUserRegistration(false);
  return 0;
}
