// The module's version resource: file and product version 1.0.0.2, US English texts in
// UTF-16 (translation 0x0409, code page 1200).
#include <winplat/version_block.h>

#include "resource_data.h"

namespace {

constexpr winplat::FourPartVersion kVersion = {1, 0, 0, 2};

constexpr winplat::VersionText kTexts[] = {
    {u"CompanyName", u"The check-capture project"},
    {u"FileDescription", u"Remitra"},
    {u"FileVersion", u"1.0.0.2"},
    {u"InternalName", u"Remitra.dll"},
    {u"LegalCopyright", u"Copyright (C) the check-capture project"},
    {u"OriginalFilename", u"Remitra.dll"},
    {u"ProductName", u"Remitra"},
    {u"ProductVersion", u"1.0.0.2"},
};

constexpr winplat::VersionDefinition kDefinition = {
    winplat::FixedFileInfo(kVersion, kVersion, VFT_DLL), 0x0409, 1200, kTexts};

constexpr auto kBlock =
    winplat::BuildVersionInfo<winplat::VersionInfoSize(kDefinition)>(kDefinition);

}  // namespace

extern constinit const winplat::ResourceBytes kRemitraVersionInfo = {kBlock.bytes,
                                                                     sizeof kBlock.bytes};
