// The version-resource readers: GetFileVersionInfoSize and GetFileVersionInfo on module
// files by path (without running the module's DllMain), copies into short buffers, the
// narrow forms in several code pages, and VerQueryValue on hand-made blocks with one fault
// each. Buffers are allocated at their exact sizes, so that a read past one is caught by the
// sanitizer build.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "version_module_definition.h"
#include "version_reader.h"
#include "windows.h"
#include "winplat/code_pages.h"

namespace {

using version_test::FixedInfo;
using version_test::ReadVersionInfo;
using version_test::Translations;
using version_test::VersionText;
using Bytes = std::vector<unsigned char>;

constexpr size_t kResourceSize = sizeof version_module::kBlock.bytes;
const std::u16string kTable = u"040704E4";
const std::u16string kFileVersion = u"\\StringFileInfo\\040704E4\\FileVersion";
const std::u16string kProductName = u"\\StringFileInfo\\040704E4\\ProductName";

std::string BinPath(const char* name) {
  const char* bin = getenv("CC_BIN_DIR");
  return std::string(bin ? bin : ".") + "/" + name;
}

std::u16string Wide(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

Bytes Resource() {
  return Bytes(version_module::kBlock.bytes, version_module::kBlock.bytes + kResourceSize);
}

bool Query(const Bytes& block, const std::u16string& path, DWORD* error = nullptr) {
  LPVOID value = nullptr;
  UINT length = 0;
  SetLastError(0);
  BOOL ok = VerQueryValueW(block.data(), path.c_str(), &value, &length);
  if (error) *error = GetLastError();
  return ok != FALSE;
}

class VersionInfo : public testing::Test {
 protected:
  void SetUp() override {
    log_ = std::string(getenv("TMPDIR")) + "/version-module.log";
    std::remove(log_.c_str());
    setenv("TEST_MODULE_LOG", log_.c_str(), 1);
    unsetenv("TEST_MODULE_REFUSE");
  }
  void TearDown() override { winplat::SetAnsiCodePage(0); }
  // Whether a module's DllMain ran (both test modules note each call there).
  bool EntryRan() const { return std::ifstream(log_).good(); }

  std::string log_;
  const std::string path_ = BinPath("Win32VersionModule.dll");
};

TEST_F(VersionInfo, ReadsTheResourceOfAModuleFileByPath) {
  Bytes info = ReadVersionInfo(Wide(path_));
  ASSERT_GT(info.size(), kResourceSize);
  EXPECT_EQ(memcmp(info.data(), version_module::kBlock.bytes, kResourceSize), 0);

  const VS_FIXEDFILEINFO* fixed = FixedInfo(info);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
  EXPECT_EQ(fixed->dwStrucVersion, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00020005u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x0007000Bu);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00020005u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileFlags, VS_FF_PRERELEASE);
  EXPECT_EQ(fixed->dwFileType, VFT_DLL);
  EXPECT_EQ(Translations(info), std::vector<DWORD>{0x04E40407u});
  EXPECT_EQ(VersionText(info, kTable, u"FileVersion"), u"2.5.7.11");
  EXPECT_EQ(VersionText(info, kTable, u"ProductName"), u"Gr\u00F6\u00DFe \u20AC");
  EXPECT_EQ(VersionText(info, kTable, u"Comments"), u"");
  EXPECT_EQ(VersionText(info, kTable, u"CompanyName"), std::nullopt);

  // Names compare case-insensitively; empty names between backslashes are skipped.
  LPVOID canonical = nullptr, other = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), kProductName.c_str(), &canonical, &length));
  for (const char16_t* path :
       {u"\\stringfileinfo\\040704e4\\PRODUCTNAME", u"StringFileInfo\\\\040704E4\\ProductName\\"}) {
    other = nullptr;
    EXPECT_TRUE(VerQueryValueW(info.data(), path, &other, &length));
    EXPECT_EQ(other, canonical);
  }

  // Read as a data file: no DllMain, and released again.
  EXPECT_FALSE(EntryRan());
  EXPECT_EQ(GetModuleHandleA(path_.c_str()), nullptr);
}

TEST_F(VersionInfo, FilesWithoutAUsableResourceSetTheirErrors) {
  const std::string text_file = std::string(getenv("TMPDIR")) + "/not-a-module.dll";
  std::ofstream(text_file) << "not a module\n";
  struct Case {
    std::string file;
    DWORD error;
  } cases[] = {
      {BinPath("NoSuchModule.dll"), ERROR_FILE_NOT_FOUND},
      {BinPath("no-such-folder/Win32VersionModule.dll"), ERROR_FILE_NOT_FOUND},
      {"NoSuchModuleOnTheSearchPath.dll", ERROR_FILE_NOT_FOUND},
      {text_file, ERROR_BAD_FORMAT},
      {BinPath("libwinplat.so"), ERROR_RESOURCE_DATA_NOT_FOUND},
      {BinPath("Win32TestModule.dll"), ERROR_RESOURCE_TYPE_NOT_FOUND},
      {BinPath("Win32CutVersionModule.dll"), ERROR_INVALID_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::u16string file = Wide(c.file);
    DWORD handle = 7;
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeW(file.c_str(), &handle), 0u);
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(handle, 0u);
    Bytes buffer(64, 0xCD);
    SetLastError(0);
    EXPECT_FALSE(GetFileVersionInfoW(file.c_str(), 0, 64, buffer.data()));
    EXPECT_EQ(GetLastError(), c.error);
    EXPECT_EQ(buffer, Bytes(64, 0xCD));
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeA(c.file.c_str(), nullptr), 0u);
    EXPECT_EQ(GetLastError(), c.error);
  }
  EXPECT_FALSE(EntryRan());  // the test module was loaded without its DllMain too

  Bytes buffer(64);
  Bytes info = ReadVersionInfo(Wide(path_));
  LPVOID value = nullptr;
  UINT length = 0;
  struct Call {
    const char* what;
    std::function<BOOL()> call;
  } calls[] = {
      {"size of no name", [] { return GetFileVersionInfoSizeW(nullptr, nullptr) != 0; }},
      {"copy of no name", [&] { return GetFileVersionInfoW(nullptr, 0, 64, buffer.data()); }},
      {"copy to no buffer",
       [&] { return GetFileVersionInfoW(Wide(path_).c_str(), 0, 64, nullptr); }},
      {"copy of no bytes", [&] { return GetFileVersionInfoA(path_.c_str(), 0, 0, buffer.data()); }},
      {"query of no block", [&] { return VerQueryValueW(nullptr, u"\\", &value, &length); }},
      {"query of no path", [&] { return VerQueryValueW(info.data(), nullptr, &value, &length); }},
      {"query to no pointer", [&] { return VerQueryValueA(info.data(), "\\", nullptr, &length); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.what);
    SetLastError(0);
    EXPECT_FALSE(c.call());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
}

TEST_F(VersionInfo, AShortBufferGetsThePartThatFitsAndNothingPastIt) {
  const std::u16string path = Wide(path_);
  const DWORD full = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(full, kResourceSize);
  const DWORD whole = static_cast<DWORD>((kResourceSize + 3) / 4 * 4 + 8);
  struct Case {
    DWORD length;
    bool fixed, texts, narrow_texts;
  } cases[] = {
      {full, true, true, true},
      {full - 1, true, true, false},  // the whole resource, no room for the text area
      {whole, true, true, false},
      {100, true, false, false},  // the root cut to its fixed information
      {60, false, false, false},  // the root cut inside its fixed information
      {8, false, false, false},
      {2, false, false, false},
  };
  constexpr size_t kGuard = 16;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Bytes buffer(c.length + kGuard, 0xCD);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, c.length, buffer.data()));
    EXPECT_EQ(Bytes(buffer.begin() + c.length, buffer.end()), Bytes(kGuard, 0xCD));

    Bytes exact(buffer.begin(), buffer.begin() + c.length);
    EXPECT_EQ(FixedInfo(exact) != nullptr, c.fixed);
    EXPECT_EQ(VersionText(exact, kTable, u"ProductName").has_value(), c.texts);
    LPVOID value = nullptr;
    UINT length = 0;
    SetLastError(0);
    EXPECT_EQ(VerQueryValueA(exact.data(), "\\StringFileInfo\\040704E4\\FileVersion", &value,
                             &length) != FALSE,
              c.narrow_texts);
    if (c.texts && !c.narrow_texts) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    }
  }
}

TEST_F(VersionInfo, NarrowFormsGiveTextsInTheAnsiCodePage) {
  DWORD handle = 3;
  const DWORD size = GetFileVersionInfoSizeA(path_.c_str(), &handle);
  ASSERT_GT(size, kResourceSize);
  EXPECT_EQ(handle, 0u);
  Bytes info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path_.c_str(), 0, size, info.data()));
  EXPECT_EQ(memcmp(info.data(), version_module::kBlock.bytes, kResourceSize), 0);

  // Binary values are the same bytes in both forms.
  for (const char* path : {"\\", "\\VarFileInfo\\Translation"}) {
    LPVOID narrow = nullptr, wide = nullptr;
    UINT narrow_length = 0, wide_length = 0;
    ASSERT_TRUE(VerQueryValueA(info.data(), path, &narrow, &narrow_length)) << path;
    std::u16string wide_path = Wide(path);
    ASSERT_TRUE(VerQueryValueW(info.data(), wide_path.c_str(), &wide, &wide_length)) << path;
    EXPECT_EQ(narrow, wide);
    EXPECT_EQ(narrow_length, wide_length);
  }

  struct Case {
    UINT code_page;
    std::string product_name;
  } cases[] = {
      {1252,
       "Gr\xF6\xDF"
       "e \x80"},
      {65001,
       "Gr\xC3\xB6\xC3\x9F"
       "e \xE2\x82\xAC"},
      {437,
       "Gr\x94\xE1"
       "e ?"},  // no euro sign: the default character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code_page);
    ASSERT_TRUE(winplat::SetAnsiCodePage(c.code_page));
    LPVOID version = nullptr, name = nullptr, comment = nullptr;
    UINT version_length = 0, name_length = 0, comment_length = 7;
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040704E4\\FileVersion", &version,
                               &version_length));
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\stringfileinfo\\040704e4\\productname", &name,
                               &name_length));
    ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040704E4\\Comments", &comment,
                               &comment_length));
    const auto* product_name = static_cast<const char*>(name);
    EXPECT_EQ(std::string(product_name, name_length), c.product_name + '\0');
    // Each text has its own place after the resource: the first result is still whole.
    EXPECT_EQ(std::string(static_cast<const char*>(version), version_length),
              std::string("2.5.7.11", 9));
    EXPECT_EQ(comment_length, 1u);
    EXPECT_STREQ(static_cast<const char*>(comment), "");
    EXPECT_GE(product_name, reinterpret_cast<const char*>(info.data()) + kResourceSize);
    EXPECT_LE(product_name + name_length, reinterpret_cast<const char*>(info.data() + size));
  }
  // The resource itself is untouched by the copies.
  EXPECT_EQ(memcmp(info.data(), version_module::kBlock.bytes, kResourceSize), 0);
}

// Offsets in the test module's resource, found by key.
size_t BlockOf(const Bytes& b, std::u16string_view key) {
  std::u16string text(key);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.c_str());
  auto at = std::search(b.begin(), b.end(), bytes, bytes + 2 * (text.size() + 1));
  EXPECT_NE(at, b.end()) << "no key";
  return static_cast<size_t>(at - b.begin()) - 6;
}
size_t ValueOf(const Bytes& b, std::u16string_view key) {
  return (BlockOf(b, key) + 6 + 2 * (key.size() + 1) + 3) / 4 * 4;
}
uint16_t WordAt(const Bytes& b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}
void SetWord(Bytes& b, size_t at, uint16_t v) {
  b[at] = static_cast<unsigned char>(v);
  b[at + 1] = static_cast<unsigned char>(v >> 8);
}

TEST(VersionQuery, MalformedBlocksAreRefusedWithoutReadingPastThem) {
  constexpr DWORD kOk = 0;
  const std::u16string kTranslation = u"\\VarFileInfo\\Translation";
  struct Case {
    const char* what;
    std::function<void(Bytes&)> fault;
    std::u16string path;
    DWORD error;  // kOk: found
  } cases[] = {
      {"intact: fixed information", [](Bytes&) {}, u"\\", kOk},
      {"intact: text", [](Bytes&) {}, kProductName, kOk},
      {"intact: translation", [](Bytes&) {}, kTranslation, kOk},
      {"no such text", [](Bytes&) {}, u"\\StringFileInfo\\040704E4\\Missing",
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"no such table", [](Bytes&) {}, u"\\StringFileInfo\\040904B0\\FileVersion",
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"nothing below a value", [](Bytes&) {}, kTranslation + u"\\More",
       ERROR_RESOURCE_TYPE_NOT_FOUND},
      {"root length zero", [](Bytes& b) { SetWord(b, 0, 0); }, u"\\", ERROR_INVALID_DATA},
      {"root shorter than its header", [](Bytes& b) { SetWord(b, 0, 4); }, u"\\",
       ERROR_INVALID_DATA},
      {"root of type 2", [](Bytes& b) { SetWord(b, 4, 2); }, u"\\", ERROR_INVALID_DATA},
      {"root ending inside its key, at an odd length", [](Bytes& b) { SetWord(b, 0, 17); }, u"\\",
       ERROR_INVALID_DATA},
      {"root value too short for fixed information", [](Bytes& b) { SetWord(b, 2, 51); }, u"\\",
       ERROR_INVALID_DATA},
      {"root value past the root", [](Bytes& b) { SetWord(b, 2, 0xFFF0); }, u"\\",
       ERROR_INVALID_DATA},
      {"fixed information without its signature", [](Bytes& b) { SetWord(b, 40, 0); }, u"\\",
       ERROR_INVALID_DATA},
      {"child longer than the space its parent leaves",
       [](Bytes& b) {
         size_t at = BlockOf(b, u"StringFileInfo");
         SetWord(b, at, static_cast<uint16_t>(WordAt(b, 0) - at + 4));
       },
       kProductName, ERROR_INVALID_DATA},
      {"root cut inside a child: the text is refused",
       [](Bytes& b) { SetWord(b, 0, static_cast<uint16_t>(BlockOf(b, u"040704E4") + 8)); },
       kFileVersion, ERROR_INVALID_DATA},
      {"root cut inside a child: the fixed information stays",
       [](Bytes& b) { SetWord(b, 0, static_cast<uint16_t>(BlockOf(b, u"040704E4") + 8)); }, u"\\",
       kOk},
      {"text of length zero", [](Bytes& b) { SetWord(b, BlockOf(b, u"FileVersion"), 0); },
       kFileVersion, ERROR_INVALID_DATA},
      {"text of length zero hides its later siblings",
       [](Bytes& b) { SetWord(b, BlockOf(b, u"FileVersion"), 0); }, kProductName,
       ERROR_INVALID_DATA},
      {"text value past its block",
       [](Bytes& b) { SetWord(b, BlockOf(b, u"FileVersion") + 2, 100); }, kFileVersion,
       ERROR_INVALID_DATA},
      {"text value without terminator",
       [](Bytes& b) { SetWord(b, ValueOf(b, u"FileVersion") + 2 * 8, u'X'); }, kFileVersion,
       ERROR_INVALID_DATA},
      {"text of type 3", [](Bytes& b) { SetWord(b, BlockOf(b, u"FileVersion") + 4, 3); },
       kFileVersion, ERROR_INVALID_DATA},
      {"child ending inside its key",
       [](Bytes& b) { SetWord(b, BlockOf(b, u"Translation"), 6 + 7); }, kTranslation,
       ERROR_INVALID_DATA},
      {"child shorter than its header", [](Bytes& b) { SetWord(b, BlockOf(b, u"Translation"), 5); },
       kTranslation, ERROR_INVALID_DATA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes block = Resource();
    c.fault(block);
    DWORD error = 0;
    EXPECT_EQ(Query(block, c.path, &error), c.error == kOk);
    if (c.error != kOk) {
      EXPECT_EQ(error, c.error);
    }
  }
}

TEST(VersionQuery, ValuesPointIntoTheBlockWithTheirDocumentedLengths) {
  const Bytes block = Resource();
  struct Case {
    std::u16string path;
    size_t at;  // offset of the value
    UINT length;
  } cases[] = {
      {u"\\", 40, sizeof(VS_FIXEDFILEINFO)},
      {u"\\VarFileInfo\\Translation", ValueOf(block, u"Translation"), 4},
      {kFileVersion, ValueOf(block, u"FileVersion"), 9},  // characters, terminator included
      {u"\\StringFileInfo", 0, 0},                        // a block without value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
    LPVOID value = nullptr;
    UINT length = 99;
    ASSERT_TRUE(VerQueryValueW(block.data(), c.path.c_str(), &value, &length));
    EXPECT_EQ(length, c.length);
    if (c.length > 0) {
      EXPECT_EQ(value, block.data() + c.at);
    }
  }
}

}  // namespace
