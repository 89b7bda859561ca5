// A host that passes a null variable by reference gets a defined outcome, never a fault.
#include <gtest/gtest.h>

#include "brellix_dispids.h"
#include "brellix_host.h"

using brellix_test::Host;

TEST(NullOutArguments, StartUpAndFontSettersStoreNothingThroughANullReference) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  LONG value = -24;
  BSTR face = SysAllocString(u"Courier");
  struct Case {
    const char* name;
    DISPID dispid;
    std::vector<VARIANT> args;
  } cases[] = {
      {"XStartUp", brellix_dispid::XStartUp, {Host::RefI4(nullptr), Host::RefI2(nullptr)}},
      {"XSetLogFont",
       brellix_dispid::XSetLogFont,
       {Host::I4(1), Host::I2(1), Host::RefI4(&value), Host::RefI2(nullptr)}},
      {"XSetLogFont value",
       brellix_dispid::XSetLogFont,
       {Host::I4(1), Host::I2(1), Host::RefI4(nullptr), Host::RefI2(nullptr)}},
      {"XSetLogFontFace",
       brellix_dispid::XSetLogFontFace,
       {Host::I4(1), Host::Bstr(face), Host::RefI2(nullptr)}},
  };
  for (const Case& c : cases) EXPECT_EQ(host.Call(c.dispid, c.args), S_OK) << c.name;
  // The device was still started: a later start-up with variables reports as usual.
  SHORT rv = 5;
  host.StartUp(&rv);
  EXPECT_EQ(rv, 0);
  SysFreeString(face);
}
