// Remitra.dll's version resource read back by path, as a deployment script reads the
// control's version, and its manifest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "remitra_host.h"
#include "version_reader.h"

namespace upload_test {
namespace {

const std::u16string kTable = u"040904B0";

TEST(VersionResource, CarriesTheControlsVersionAndNames) {
  const std::vector<unsigned char> info =
      version_test::ReadVersionInfo(U16(RemitraPath().string()));
  ASSERT_FALSE(info.empty());
  version_test::ExpectModuleVersion(info, 0x00010000, 0x00000002);
  version_test::ExpectVersionTexts(
      info, kTable,
      {
          {u"CompanyName", u"The check-capture project"},
          {u"FileDescription", u"Remitra"},
          {u"FileVersion", u"1.0.0.2"},
          {u"InternalName", u"Remitra.dll"},
          {u"LegalCopyright", u"Copyright (C) the check-capture project"},
          {u"OriginalFilename", u"Remitra.dll"},
          {u"ProductName", u"Remitra"},
          {u"ProductVersion", u"1.0.0.2"},
      });
}

TEST(VersionResource, ReadsInTheNarrowFormsToo) {
  const std::vector<unsigned char> info = version_test::ReadVersionInfoA(RemitraPath().string());
  ASSERT_FALSE(info.empty());
  EXPECT_EQ(version_test::NarrowVersionText(info, "040904B0", "InternalName"), "Remitra.dll");
  EXPECT_EQ(version_test::NarrowVersionText(info, "040904B0", "ProductVersion"), "1.0.0.2");
}

TEST(VersionResource, ManifestAsksToRunAsTheInvoker) {
  HMODULE module =
      LoadLibraryExW(U16(RemitraPath().string()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceExW(module, RT_MANIFEST, MAKEINTRESOURCEW(2), 0x0409);
  ASSERT_NE(found, nullptr);
  const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(data, nullptr);
  const std::string manifest(data, SizeofResource(module, found));
  FreeLibrary(module);
  EXPECT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
  EXPECT_NE(manifest.find("<trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">"),
            std::string::npos);
  EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"),
            std::string::npos);
  EXPECT_EQ(manifest.back(), '\n');  // the text's own bytes, no terminator
}

}  // namespace
}  // namespace upload_test
