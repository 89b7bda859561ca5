// Texts between the control's wide strings and libcurl's 8-bit strings, converted with the
// calling thread's ANSI code page (CP_THREAD_ACP).
#pragma once
#include <oleauto.h>

#include <string>
#include <string_view>

namespace remitra {

// The text of a wide string up to its first NUL (a null string gives an empty view).
std::u16string_view TextOf(const OLECHAR* s);

// True for a null BSTR or a BSTR of length 0.
inline bool IsEmptyArgument(BSTR s) {
  return s == nullptr || SysStringLen(s) == 0;
}

// An 8-bit text handed to libcurl: the converted text, or null for a null wide string.
class AnsiText {
 public:
  AnsiText() = default;
  // Converts `text`; characters that the code page lacks become its default character.
  // Throws std::bad_alloc when the text cannot be held.
  explicit AnsiText(std::u16string_view text);
  // The text of `s` up to its first NUL; null stays null.
  static AnsiText FromWide(const OLECHAR* s);

  const char* c_str() const { return null_ ? nullptr : text_.c_str(); }
  bool is_null() const { return null_; }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
  bool null_ = true;
};

// A new BSTR holding `text` up to its first NUL byte, converted to UTF-16; null when it
// cannot be allocated.
BSTR AllocWideFromAnsi(const char* text);

}  // namespace remitra
