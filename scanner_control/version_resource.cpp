// The module's version resource: file and product version 3.3.0.1, US English texts in
// UTF-16, and the device library the control drives named in the comment.
#include "version_resource.h"

#include "winplat/version_block.h"

namespace {

constexpr winplat::FourPartVersion kVersion = {3, 3, 0, 1};

constexpr winplat::VersionText kTexts[] = {
    {u"Comments",
     u"Drives check scanners through the device library RaveloAPI, version "
     u"3.0.0.0 or higher"},
    {u"CompanyName", u"The check-capture project"},
    {u"FileDescription", u"Brellix ActiveX Control Module"},
    {u"FileVersion", u"3.3.0.1"},
    {u"InternalName", u"Brellix"},
    {u"LegalCopyright", u"Copyright (C) the check-capture project"},
    {u"OriginalFilename", u"Brellix.OCX"},
    {u"ProductName", u"Brellix"},
    {u"ProductVersion", u"3.3.0.1"},
    {u"OLESelfRegister", u""},  // the module registers itself (DllRegisterServer)
};

constexpr winplat::VersionDefinition kDefinition = {
    winplat::FixedFileInfo(kVersion, kVersion, VFT_DLL), 0x0409, 1200, kTexts};

constexpr auto kBlock =
    winplat::BuildVersionInfo<winplat::VersionInfoSize(kDefinition)>(kDefinition);

}  // namespace

extern constinit const winplat::ResourceBytes kBrellixVersionInfo = {kBlock.bytes,
                                                                     sizeof kBlock.bytes};
