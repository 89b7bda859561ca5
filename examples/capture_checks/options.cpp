#include "options.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "RaveloAPI.h"

namespace capture {
namespace {

// The scanner control numbers documents with 16-bit integers.
constexpr unsigned long long kMaxDocuments = 32767;

bool ParseNumber(std::string_view text, unsigned long long max, unsigned long long* out) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  errno = 0;
  const std::string copy(text);
  const unsigned long long v = std::strtoull(copy.c_str(), nullptr, 10);
  if (errno != 0 || v > max) return false;
  *out = v;
  return true;
}

bool ParseImage(std::string_view text, ImageSetting* image) {
  if (text == "tiff" || text == "tif" || text == "g4") {
    *image = {RAVELO_FORMAT_TIFF_G4, image->resolution, 1, "tif"};
  } else if (text == "jpeg" || text == "jpg") {
    *image = {RAVELO_FORMAT_JPEG, image->resolution, 8, "jpg"};
  } else if (text == "bmp") {
    *image = {RAVELO_FORMAT_BMP, image->resolution, 8, "bmp"};
  } else {
    return false;
  }
  return true;
}

// A value that goes into a settings line: no line breaks, which would start another line.
bool IsOneLine(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace

std::string UsageText(const char* program) {
  return std::string("usage: ") + program +
         " --host HOST[:PORT] [options]\n"
         "       " +
         program +
         " --no-upload [options]\n"
         "\n"
         "Captures checks with the Brellix scanner control and sends each one with the\n"
         "Remitra upload control (SendCheck over HTTPS).\n"
         "\n"
         "  --host HOST[:PORT]   service host the checks are posted to\n"
         "  --no-upload          capture only; nothing is sent\n"
         "  --out DIR            output folder for images and manifest.tsv\n"
         "                       (default: captured-checks)\n"
         "  --cookie TEXT        cookie sent with every check (default: capture-checks)\n"
         "  --count N            checks in the generated deck, 1..32767 (default: 25)\n"
         "  --seed N             seed of the generated deck (default: 1)\n"
         "  --deck FILE          read the deck from FILE (one check a line:\n"
         "                       routing account check-number amount [payee])\n"
         "  --settings FILE      the simulated scanner's settings file (deck and faults,\n"
         "                       see RaveloAPI.h); not with --count, --seed or --deck.\n"
         "                       The run's deck is always given here or by the options\n"
         "                       above: RAVELO_SETTINGS from the environment is replaced\n"
         "  --front FMT          front image format: tiff (G4), jpeg or bmp (default: tiff)\n"
         "  --front-dpi N        front resolution, 50..600 (default: 200)\n"
         "  --rear FMT           rear image format (default: jpeg)\n"
         "  --rear-dpi N         rear resolution, 50..600 (default: 100)\n"
         "  --brellix PATH       scanner control module (default: Brellix.OCX next to this\n"
         "                       program)\n"
         "  --remitra PATH       upload control module (default: Remitra.dll next to this\n"
         "                       program)\n"
         "  --register           register both controls for this user even when registered\n"
         "  -h, --help           this text\n"
         "\n"
         "Environment: WINPLAT_REGISTRY (registry database), REMITRA_CA_BUNDLE (certificate\n"
         "authorities the service is verified against).\n"
         "Exit codes: 0 every check sent, 1 some checks not sent or the scanner stopped on a\n"
         "fault, 2 bad usage, 3 set-up failure.\n";
}

bool ParseOptions(int argc, char** argv, Options* o, std::string* error) {
  bool deck_chosen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    auto value = [&](std::string_view* out) {
      if (i + 1 >= argc) {
        *error = std::string("missing value for ") + std::string(arg);
        return false;
      }
      *out = argv[++i];
      return true;
    };
    auto bad = [&](std::string_view v) {
      *error = "bad value for " + std::string(arg) + ": '" + std::string(v) + "'";
      return false;
    };
    std::string_view v;
    unsigned long long n = 0;
    if (arg == "-h" || arg == "--help") {
      o->help = true;
    } else if (arg == "--no-upload") {
      o->upload = false;
    } else if (arg == "--register") {
      o->force_register = true;
    } else if (arg == "--host") {
      if (!value(&v)) return false;
      if (v.empty() || v.find_first_of("/ \t\r\n") != std::string_view::npos) return bad(v);
      o->host = v;
    } else if (arg == "--out") {
      if (!value(&v)) return false;
      if (v.empty()) return bad(v);
      o->out_dir = v;
    } else if (arg == "--cookie") {
      if (!value(&v)) return false;
      if (v.empty() || !IsOneLine(v)) return bad(v);
      o->cookie = v;
    } else if (arg == "--count") {
      if (!value(&v)) return false;
      if (!ParseNumber(v, kMaxDocuments, &n) || n == 0) return bad(v);
      o->count = static_cast<int>(n);
      deck_chosen = true;
    } else if (arg == "--seed") {
      if (!value(&v)) return false;
      if (!ParseNumber(v, ~0ULL, &n)) return bad(v);
      o->seed = n;
      deck_chosen = true;
    } else if (arg == "--deck") {
      if (!value(&v)) return false;
      if (v.empty() || !IsOneLine(v)) return bad(v);
      o->deck_file = v;
      deck_chosen = true;
    } else if (arg == "--settings") {
      if (!value(&v)) return false;
      if (v.empty()) return bad(v);
      o->settings_file = v;
    } else if (arg == "--front" || arg == "--rear") {
      if (!value(&v)) return false;
      if (!ParseImage(v, arg == "--front" ? &o->front : &o->rear)) return bad(v);
    } else if (arg == "--front-dpi" || arg == "--rear-dpi") {
      if (!value(&v)) return false;
      if (!ParseNumber(v, 600, &n) || n < 50) return bad(v);
      (arg == "--front-dpi" ? o->front : o->rear).resolution = static_cast<int>(n);
    } else if (arg == "--brellix") {
      if (!value(&v)) return false;
      o->brellix_path = v;
    } else if (arg == "--remitra") {
      if (!value(&v)) return false;
      o->remitra_path = v;
    } else {
      *error = "unknown option: " + std::string(arg);
      return false;
    }
  }
  if (o->help) return true;
  if (!o->settings_file.empty() && deck_chosen) {
    *error = "--settings cannot be combined with --count, --seed or --deck";
    return false;
  }
  if (o->upload && o->host.empty()) {
    *error = "give the service host with --host, or --no-upload";
    return false;
  }
  if (!o->upload && !o->host.empty()) {
    *error = "--host and --no-upload exclude each other";
    return false;
  }
  return true;
}

}  // namespace capture
