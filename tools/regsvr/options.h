// The command line of regsvr.
#pragma once
#include <optional>
#include <string>

namespace regsvr {

struct Options {
  bool unregister = false;   // -u
  bool install = false;      // -i or -i:cmdline
  bool no_register = false;  // -n (only with -i)
  bool help = false;         // -h, --help
  std::string install_cmdline;
  std::string module;
};

constexpr const char kUsage[] =
    "usage: regsvr [-u] [-i[:cmdline]] [-n] <module>\n"
    "  <module>      registers the module (DllRegisterServer)\n"
    "  -u            unregisters it (DllUnregisterServer)\n"
    "  -i[:cmdline]  also calls DllInstall with cmdline (install, or uninstall with -u)\n"
    "  -n            with -i: calls DllInstall only\n";

// The options, or nullopt with the reason in *error.
std::optional<Options> ParseOptions(int argc, char** argv, std::string* error);

}  // namespace regsvr
