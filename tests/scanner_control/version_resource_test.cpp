// Brellix.OCX's version resource read back by path, as a deployment script reads the
// control's version before registering it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brellix_host.h"
#include "version_reader.h"
#include "windows.h"

namespace {

const std::u16string kTable = u"040904B0";

TEST(VersionResource, CarriesTheControlsVersionAndNames) {
  const std::string path = brellix_test::OcxPath();
  const std::vector<unsigned char> info =
      version_test::ReadVersionInfo(std::u16string(path.begin(), path.end()));
  ASSERT_FALSE(info.empty());
  version_test::ExpectModuleVersion(info, 0x00030003, 0x00000001);
  version_test::ExpectVersionTexts(
      info, kTable,
      {
          {u"Comments",
           u"Drives check scanners through the device library RaveloAPI, version 3.0.0.0 or "
           u"higher"},
          {u"CompanyName", u"The check-capture project"},
          {u"FileDescription", u"Brellix ActiveX Control Module"},
          {u"FileVersion", u"3.3.0.1"},
          {u"InternalName", u"Brellix"},
          {u"LegalCopyright", u"Copyright (C) the check-capture project"},
          {u"OriginalFilename", u"Brellix.OCX"},
          {u"ProductName", u"Brellix"},
          {u"ProductVersion", u"3.3.0.1"},
          {u"OLESelfRegister", u""},
      });
}

TEST(VersionResource, ReadsInTheNarrowFormsToo) {
  const std::vector<unsigned char> info = version_test::ReadVersionInfoA(brellix_test::OcxPath());
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(version_test::NarrowVersionText(info, "040904B0", "ProductName"), "Brellix");
  EXPECT_EQ(version_test::NarrowVersionText(info, "040904b0", "originalfilename"), "Brellix.OCX");
}

}  // namespace
