// CP_ACP conversions through the code-page functions.
#include "ansi_strings.h"

#include <climits>

#include "stringapiset.h"

namespace winplat::user {

std::u16string AnsiToUtf16(std::string_view in) {
  std::u16string out;
  if (in.empty() || in.size() > INT_MAX) return out;
  int n = static_cast<int>(in.size());
  int need = MultiByteToWideChar(CP_ACP, 0, in.data(), n, nullptr, 0);
  if (need <= 0) return out;
  out.resize(static_cast<size_t>(need));
  int got = MultiByteToWideChar(CP_ACP, 0, in.data(), n, out.data(), need);
  out.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return out;
}

std::string Utf16ToAnsi(std::u16string_view in) {
  std::string out;
  if (in.empty() || in.size() > INT_MAX) return out;
  int n = static_cast<int>(in.size());
  int need = WideCharToMultiByte(CP_ACP, 0, in.data(), n, nullptr, 0, nullptr, nullptr);
  if (need <= 0) return out;
  out.resize(static_cast<size_t>(need));
  int got = WideCharToMultiByte(CP_ACP, 0, in.data(), n, out.data(), need, nullptr, nullptr);
  out.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return out;
}

}  // namespace winplat::user
