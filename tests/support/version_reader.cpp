// Version resources read back through the platform's readers.
#include "version_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace version_test {

std::vector<unsigned char> ReadVersionInfo(const std::u16string& path) {
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0 || handle != 0) return {};
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return {};
  return info;
}

std::vector<unsigned char> ReadVersionInfoA(const std::string& path) {
  DWORD handle = 1;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0 || handle != 0) return {};
  std::vector<unsigned char> info(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, info.data())) return {};
  return info;
}

std::optional<std::string> NarrowVersionText(const std::vector<unsigned char>& info,
                                             std::string_view table, std::string_view key) {
  std::string path = "\\StringFileInfo\\" + std::string(table) + "\\" + std::string(key);
  LPVOID value = nullptr;
  UINT length = 0;
  if (info.empty() || !VerQueryValueA(info.data(), path.c_str(), &value, &length) || length == 0)
    return std::nullopt;
  const auto* text = static_cast<const char*>(value);
  if (text[length - 1] != 0) return "<length without terminator>";
  return std::string(text, length - 1);
}

std::optional<std::u16string> VersionText(const std::vector<unsigned char>& info,
                                          std::u16string_view table, std::u16string_view key) {
  std::u16string path = u"\\StringFileInfo\\" + std::u16string(table) + u"\\" + std::u16string(key);
  LPVOID value = nullptr;
  UINT length = 0;
  if (info.empty() || !VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
    return std::nullopt;
  const auto* text = static_cast<const char16_t*>(value);
  if (text[length - 1] != 0) return u"<length without terminator>";
  return std::u16string(text, length - 1);
}

void ExpectVersionTexts(const std::vector<unsigned char>& info, std::u16string_view table,
                        std::initializer_list<ExpectedText> texts) {
  for (const ExpectedText& t : texts) {
    SCOPED_TRACE(std::string(t.key, t.key + std::char_traits<char16_t>::length(t.key)));
    EXPECT_EQ(VersionText(info, table, t.key), t.value);
  }
}

const VS_FIXEDFILEINFO* FixedInfo(const std::vector<unsigned char>& info) {
  LPVOID value = nullptr;
  UINT length = 0;
  if (info.empty() || !VerQueryValueW(info.data(), u"\\", &value, &length) ||
      length != sizeof(VS_FIXEDFILEINFO))
    return nullptr;
  return static_cast<const VS_FIXEDFILEINFO*>(value);
}

void ExpectModuleFixedInfo(const VS_FIXEDFILEINFO* fixed, DWORD version_ms, DWORD version_ls) {
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionMS, version_ms);
  EXPECT_EQ(fixed->dwFileVersionLS, version_ls);
  EXPECT_EQ(fixed->dwProductVersionMS, version_ms);
  EXPECT_EQ(fixed->dwProductVersionLS, version_ls);
  EXPECT_EQ(fixed->dwFileFlagsMask, VS_FFI_FILEFLAGSMASK);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, VOS__WINDOWS32);
  EXPECT_EQ(fixed->dwFileType, VFT_DLL);
  EXPECT_EQ(fixed->dwFileSubtype, VFT2_UNKNOWN);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);
}

std::vector<DWORD> Translations(const std::vector<unsigned char>& info) {
  LPVOID value = nullptr;
  UINT length = 0;
  if (info.empty() ||
      !VerQueryValueW(info.data(), u"\\VarFileInfo\\Translation", &value, &length) ||
      length % sizeof(DWORD) != 0)
    return {};
  std::vector<DWORD> out(length / sizeof(DWORD));
  memcpy(out.data(), value, out.size() * sizeof(DWORD));
  return out;
}

}  // namespace version_test
