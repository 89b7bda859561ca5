// Version resources read back through the platform's readers.
#include "version_reader.h"

#include <gtest/gtest.h>

#include <cstring>

namespace version_test {

namespace {

// The buffer that `read` fills after `size_of` told its size; empty when either fails.
template <typename Char, typename SizeOf, typename Read>
std::vector<unsigned char> ReadWith(const Char* path, SizeOf size_of, Read read) {
  DWORD handle = 1;
  DWORD size = size_of(path, &handle);
  if (size == 0 || handle != 0) return {};
  std::vector<unsigned char> info(size);
  if (!read(path, 0, size, info.data())) return {};
  return info;
}

}  // namespace

std::vector<unsigned char> ReadVersionInfo(const std::u16string& path) {
  return ReadWith(path.c_str(), GetFileVersionInfoSizeW, GetFileVersionInfoW);
}

std::vector<unsigned char> ReadVersionInfoA(const std::string& path) {
  return ReadWith(path.c_str(), GetFileVersionInfoSizeA, GetFileVersionInfoA);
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

void ExpectModuleVersion(const std::vector<unsigned char>& info, DWORD version_ms,
                         DWORD version_ls) {
  ExpectModuleFixedInfo(FixedInfo(info), version_ms, version_ls);
  // US English (0x0409) in UTF-16 (code page 1200).
  EXPECT_EQ(Translations(info), std::vector<DWORD>{0x04B00409u});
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
