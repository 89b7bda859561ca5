// CP_ACP conversions for the window, dialog and message-box A functions: the same ones
// the registry and the module loader use.
#include "ansi_strings.h"

#include "utf16_text.h"

namespace winplat::user {

std::u16string AnsiToUtf16(std::string_view in) {
  return text::AnsiToWide(in);
}

std::string Utf16ToAnsi(std::u16string_view in) {
  return text::WideToAnsi(in);
}

}  // namespace winplat::user
