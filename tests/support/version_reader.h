// A module's version resource read back by path, as a deployment script reads a control's
// version: GetFileVersionInfoSizeW, GetFileVersionInfoW, then VerQueryValueW per value.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace version_test {

// The buffer GetFileVersionInfoW fills for path; empty when either call fails.
std::vector<unsigned char> ReadVersionInfo(const std::u16string& path);

// The text at "\StringFileInfo\<table>\<key>" up to its terminator, checking that the
// length VerQueryValueW gives counts the terminator; nullopt when the query fails.
std::optional<std::u16string> VersionText(const std::vector<unsigned char>& info,
                                          std::u16string_view table, std::u16string_view key);

// The fixed information ("\"), or null when the query fails or gives another size.
const VS_FIXEDFILEINFO* FixedInfo(const std::vector<unsigned char>& info);

// The DWORDs of "\VarFileInfo\Translation"; empty when the query fails.
std::vector<DWORD> Translations(const std::vector<unsigned char>& info);

}  // namespace version_test
