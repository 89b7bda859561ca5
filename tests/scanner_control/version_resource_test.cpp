// Brellix.OCX's version resource read back by path, as a deployment script reads the
// control's version before registering it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brellix_host.h"
#include "version_reader.h"
#include "windows.h"

namespace {

using version_test::VersionText;

const std::u16string kTable = u"040904B0";

std::u16string OcxPathW() {
  std::string path = brellix_test::OcxPath();
  return std::u16string(path.begin(), path.end());
}

TEST(VersionResource, CarriesTheControlsVersionAndNames) {
  const std::vector<unsigned char> info = version_test::ReadVersionInfo(OcxPathW());
  ASSERT_FALSE(info.empty());

  const VS_FIXEDFILEINFO* fixed = version_test::FixedInfo(info);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00030003u);  // 3.3
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);  // .0.1
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00030003u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
  EXPECT_EQ(fixed->dwFileFlagsMask, VS_FFI_FILEFLAGSMASK);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, VOS__WINDOWS32);
  EXPECT_EQ(fixed->dwFileType, VFT_DLL);
  EXPECT_EQ(fixed->dwFileSubtype, VFT2_UNKNOWN);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);

  // US English (0x0409) in UTF-16 (code page 1200).
  EXPECT_EQ(version_test::Translations(info), std::vector<DWORD>{0x04B00409u});

  struct Text {
    const char16_t* key;
    const char16_t* value;
  } texts[] = {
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
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(std::string(t.key, t.key + std::char_traits<char16_t>::length(t.key)));
    EXPECT_EQ(VersionText(info, kTable, t.key), t.value);
  }
}

TEST(VersionResource, ReadsInTheNarrowFormsToo) {
  const std::string path = brellix_test::OcxPath();
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), 0, size, info.data()));
  struct Text {
    const char* path;
    std::string value;
  } texts[] = {
      {"\\StringFileInfo\\040904B0\\ProductName", "Brellix"},
      {"\\StringFileInfo\\040904B0\\OriginalFilename", "Brellix.OCX"},
      {"\\StringFileInfo\\040904B0\\FileVersion", "3.3.0.1"},
  };
  for (const Text& t : texts) {
    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), t.path, &value, &length)) << t.path;
    EXPECT_EQ(std::string(static_cast<const char*>(value), length), t.value + '\0');
  }
}

}  // namespace
