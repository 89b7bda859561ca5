// The type library BRELLIXLib 1.0, served as the module's TYPELIB resource 1.
#pragma once
#include "winplat/type_library_data.h"

extern const winplat::TypeLibData kBrellixTypeLib;
