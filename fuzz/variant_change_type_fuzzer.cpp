// VariantChangeType(Ex) with any source value, target type, flags and locale, into a fresh
// destination and in place.
#include <fuzzer/FuzzedDataProvider.h>

#include "control_module.h"
#include "fuzz_variants.h"

namespace {

constexpr LCID kLocales[] = {
    0, LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, 0x0409, 0x0407, 0x040c, 0x0411, 0x0419};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::LiveObjectCheck live;
  fuzz::VariantBuilder values(in);
  const VARTYPE target = in.ConsumeBool() ? in.ConsumeIntegralInRange<VARTYPE>(0, VT_CLSID)
                                          : in.ConsumeIntegral<VARTYPE>();
  const USHORT flags = in.ConsumeIntegral<USHORT>();
  const LCID lcid = in.ConsumeBool() ? kLocales[in.ConsumeIntegralInRange<size_t>(0, 7)]
                                     : in.ConsumeIntegral<LCID>();
  const bool in_place = in.ConsumeBool();
  const bool ex = in.ConsumeBool();
  // The values go into the builder's argument block, which clears them at the end.
  DISPPARAMS params = values.Params(DISPID_UNKNOWN);
  if (params.cArgs == 0) return 0;
  VARIANT& source = params.rgvarg[0];
  if (in_place) {
    ex ? VariantChangeTypeEx(&source, &source, lcid, flags, target)
       : VariantChangeType(&source, &source, flags, target);
    return 0;
  }
  VARIANT dest;
  VariantInit(&dest);
  if (in.ConsumeBool() && params.cArgs > 1) {  // a destination that holds a value already
    VariantCopy(&dest, &params.rgvarg[1]);
  }
  ex ? VariantChangeTypeEx(&dest, &source, lcid, flags, target)
     : VariantChangeType(&dest, &source, flags, target);
  VariantClear(&dest);
  return 0;
}
