#include "ansi_text.h"

#include <windows.h>

#include <cstring>
#include <new>

namespace remitra {

std::u16string_view TextOf(const OLECHAR* s) {
  if (s == nullptr) return {};
  return std::u16string_view(s);
}

AnsiText::AnsiText(std::u16string_view text) : null_(false) {
  if (text.empty()) return;
  const int wide_len = static_cast<int>(text.size());
  const int n =
      WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), wide_len, nullptr, 0, nullptr, nullptr);
  if (n <= 0) throw std::bad_alloc();
  text_.resize(static_cast<size_t>(n));
  WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), wide_len, text_.data(), n, nullptr, nullptr);
}

AnsiText AnsiText::FromWide(const OLECHAR* s) {
  if (s == nullptr) return AnsiText();
  return AnsiText(TextOf(s));
}

BSTR AllocWideFromAnsi(const char* text) {
  const size_t size = std::strlen(text);
  if (size == 0) return SysAllocStringLen(nullptr, 0);
  if (size > static_cast<size_t>(INT32_MAX / 2)) return nullptr;  // beyond a BSTR's reach
  const int len = static_cast<int>(size);
  const int n = MultiByteToWideChar(CP_THREAD_ACP, 0, text, len, nullptr, 0);
  if (n <= 0) return nullptr;
  BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(n));
  if (out == nullptr) return nullptr;
  MultiByteToWideChar(CP_THREAD_ACP, 0, text, len, out, n);
  return out;
}

}  // namespace remitra
