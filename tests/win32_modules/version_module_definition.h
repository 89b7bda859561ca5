// The version resource of the version test module, shared by the module and its tests.
#pragma once
#include "winplat/version_block.h"

namespace version_module {

inline constexpr winplat::VersionText kTexts[] = {
    {u"FileVersion", u"2.5.7.11"},
    // Not ASCII: o-umlaut and sharp s exist in code page 1252, the euro sign is 0x80 there
    // and three bytes in UTF-8.
    {u"ProductName", u"Gr\u00F6\u00DFe \u20AC"},
    {u"Comments", u""},
};

inline constexpr winplat::VersionDefinition kDefinition = {
    winplat::FixedFileInfo({2, 5, 7, 11}, {2, 5, 0, 0}, VFT_DLL, VS_FF_PRERELEASE), 0x0407, 1252,
    kTexts};

inline constexpr auto kBlock =
    winplat::BuildVersionInfo<winplat::VersionInfoSize(kDefinition)>(kDefinition);

}  // namespace version_module
