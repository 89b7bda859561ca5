// Resources that the module defines in sources of their own: the version resource
// (RT_VERSION 1, version_resource.cpp) and the manifest (RT_MANIFEST 2, manifest.cpp).
#pragma once
#include <winplat/resources.h>

extern const winplat::ResourceBytes kRemitraVersionInfo;
extern const winplat::ResourceBytes kRemitraManifest;
