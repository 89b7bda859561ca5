#include "options.h"

#include <cstring>

namespace regsvr {

std::optional<Options> ParseOptions(int argc, char** argv, std::string* error) {
  Options o;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (!options_done && arg[0] == '-' && arg[1] != '\0') {
      if (std::strcmp(arg, "--") == 0) {
        options_done = true;
      } else if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
        o.help = true;
      } else if (std::strcmp(arg, "-u") == 0) {
        o.unregister = true;
      } else if (std::strcmp(arg, "-n") == 0) {
        o.no_register = true;
      } else if (std::strcmp(arg, "-i") == 0) {
        o.install = true;
      } else if (std::strncmp(arg, "-i:", 3) == 0) {
        o.install = true;
        o.install_cmdline = arg + 3;
      } else {
        *error = std::string("unknown option '") + arg + "'";
        return std::nullopt;
      }
      continue;
    }
    if (!o.module.empty()) {
      *error = "one module at a time";
      return std::nullopt;
    }
    o.module = arg;
  }
  if (o.help) return o;
  if (o.module.empty()) {
    *error = "no module given";
    return std::nullopt;
  }
  if (o.no_register && !o.install) {
    *error = "-n needs -i";
    return std::nullopt;
  }
  return o;
}

}  // namespace regsvr
