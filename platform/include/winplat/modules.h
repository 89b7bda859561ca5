// Module handles for code that needs its own: the frameworks find their instance handle
// from an address inside their shared object.
#pragma once
#include "minwindef.h"

namespace winplat {

// The HMODULE of the shared object (or executable) that holds address, registering the
// module when LoadLibrary did not load it (such a module is never unloaded by FreeLibrary).
// Null when no loaded object holds the address.
WINPLAT_EXPORT HMODULE ModuleFromAddress(const void* address);

}  // namespace winplat
