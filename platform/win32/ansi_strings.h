// Text of the A functions of windows, dialogs and message boxes: the ANSI code page of the
// calling thread (CP_ACP) to and from UTF-16.
#pragma once
#include <string>
#include <string_view>

namespace winplat::user {

std::u16string AnsiToUtf16(std::string_view in);
std::string Utf16ToAnsi(std::u16string_view in);

}  // namespace winplat::user
