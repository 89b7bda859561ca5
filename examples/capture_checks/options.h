// The command line of capture-checks.
#pragma once
#include <string>

#include "RaveloAPI.h"

namespace capture {

// Exit codes of the program.
enum ExitCode {
  kAllSent = 0,     // every check captured was sent
  kNotAllSent = 1,  // some checks were not sent, or the scanner stopped on a fault
  kBadUsage = 2,    // bad command line
  kSetupFailed = 3  // the controls, the scanner or the output folder could not be set up
};

// An image side's settings: a device format code (RaveloAPI.h) and dots per inch.
struct ImageSetting {
  long format = 0;
  int resolution = 200;
  int color_depth = 8;
  std::string extension;
};

struct Options {
  std::string out_dir = "captured-checks";
  std::string host;    // service host, "name" or "name:port"
  bool upload = true;  // false with --no-upload
  std::string cookie = "capture-checks";
  int count = 25;  // generated deck
  unsigned long long seed = 1;
  std::string deck_file;      // a deck file in place of the generated deck
  std::string settings_file;  // a scanner settings file in place of count/seed/deck
  ImageSetting front{RAVELO_FORMAT_TIFF_G4, 200, 1, "tif"};
  ImageSetting rear{RAVELO_FORMAT_JPEG, 100, 8, "jpg"};
  std::string brellix_path;  // empty: next to the program
  std::string remitra_path;
  bool force_register = false;
  bool help = false;
};

// Parses argv; false with a one-line reason in *error for a bad command line.
bool ParseOptions(int argc, char** argv, Options* options, std::string* error);
// The text of --help.
std::string UsageText(const char* program);

}  // namespace capture
