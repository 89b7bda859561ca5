// A module's version resource read back by path, as a deployment script reads a control's
// version: GetFileVersionInfoSizeW, GetFileVersionInfoW, then VerQueryValueW per value.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace version_test {

// The buffer GetFileVersionInfoW fills for path; empty when either call fails.
std::vector<unsigned char> ReadVersionInfo(const std::u16string& path);
// The same through the narrow forms (the path in the file system's bytes).
std::vector<unsigned char> ReadVersionInfoA(const std::string& path);

// The text at "\StringFileInfo\<table>\<key>" up to its terminator, checking that the
// length VerQueryValueW gives counts the terminator; nullopt when the query fails.
std::optional<std::u16string> VersionText(const std::vector<unsigned char>& info,
                                          std::u16string_view table, std::u16string_view key);

// Expects each text of the table to read back as given.
struct ExpectedText {
  const char16_t* key;
  const char16_t* value;
};
void ExpectVersionTexts(const std::vector<unsigned char>& info, std::u16string_view table,
                        std::initializer_list<ExpectedText> texts);

// The same through VerQueryValueA: the text in the ANSI code page, its length in bytes.
std::optional<std::string> NarrowVersionText(const std::vector<unsigned char>& info,
                                             std::string_view table, std::string_view key);

// The fixed information ("\"), or null when the query fails or gives another size.
const VS_FIXEDFILEINFO* FixedInfo(const std::vector<unsigned char>& info);

// Expects the fixed information of one of this system's modules: a 32-bit Windows DLL whose
// file and product versions are both the one given, with no flags and no date.
void ExpectModuleFixedInfo(const VS_FIXEDFILEINFO* fixed, DWORD version_ms, DWORD version_ls);

// Expects both of a module of this system: its fixed information (ExpectModuleFixedInfo) and
// the one translation, US English in UTF-16.
void ExpectModuleVersion(const std::vector<unsigned char>& info, DWORD version_ms,
                         DWORD version_ls);

// The DWORDs of "\VarFileInfo\Translation"; empty when the query fails.
std::vector<DWORD> Translations(const std::vector<unsigned char>& info);

}  // namespace version_test
