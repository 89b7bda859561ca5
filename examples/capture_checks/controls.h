// Creates the two controls the way a container does: from the registry, registering each
// for the current user first when it is not registered.
#pragma once
#include <string>

#include "ole2.h"

namespace capture {

// The scanner control by its ProgID. Brellix registers under HKEY_CLASSES_ROOT only, so its
// DllRegisterServer runs with that key redirected to HKEY_CURRENT_USER\Software\Classes.
// Null, with the reason in *error, when it cannot be made.
IDispatch* CreateScannerControl(const std::string& module_path, bool force_register,
                                std::string* error);
// The upload control by its class identifier; Remitra registers per user through
// DllInstall(TRUE, L"user").
IDispatch* CreateUploadControl(const std::string& module_path, bool force_register,
                               std::string* error);

// The folder of the running program, for the default module paths.
std::string ProgramFolder();

}  // namespace capture
