// The process's table of modules, shared by the loader functions and resource lookups.
#pragma once
#include "minwindef.h"
#include "winplat/resources.h"

namespace winplat::modules {

// The resource table a module exports (null hModule: the executable), or null with *error
// set: ERROR_MOD_NOT_FOUND for an unknown module, ERROR_RESOURCE_DATA_NOT_FOUND for a
// module without resources.
const ResourceTable* Resources(HMODULE module, DWORD* error);

}  // namespace winplat::modules
