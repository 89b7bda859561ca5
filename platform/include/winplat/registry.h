// Administration of the registry database, for tools and tests.
#pragma once
#include <string>

#include "minwindef.h"

namespace winplat {

// The database file in use: the WINPLAT_REGISTRY environment variable when set, else
// registry.db under $XDG_DATA_HOME/winplat (or ~/.local/share/winplat).
WINPLAT_EXPORT std::string RegistryDatabasePath();

// Closes the database connection; the next registry call opens it again, reading the
// environment anew. Open key handles stay valid.
WINPLAT_EXPORT void CloseRegistryDatabase();

}  // namespace winplat
