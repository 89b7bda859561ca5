#include "utf16_text.h"

#include <climits>

#include "stringapiset.h"
#include "utf8.h"
#include "winnls.h"

namespace winplat::text {

std::u16string Utf8ToUtf16(std::string_view in) {
  std::u16string out;
  out.reserve(in.size());
  size_t i = 0;
  while (i < in.size()) {
    unsigned char b = static_cast<unsigned char>(in[i]);
    char32_t cp;
    size_t extra;
    if (b < 0x80) {
      cp = b;
      extra = 0;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = i + extra < in.size();
    for (size_t k = 1; ok && k <= extra; ++k) {
      unsigned char c = static_cast<unsigned char>(in[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(char16_t(0xD800 + (cp >> 10)));
      out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(char16_t(cp));
    }
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view in) {
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    char32_t cp = in[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 &&
        in[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (in[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    char bytes[4];
    utf8::Encode(cp, bytes);
    out.append(bytes, static_cast<size_t>(utf8::EncodedLength(cp)));
  }
  return out;
}

// Texts longer than the conversion functions' int counts give an empty result.
std::u16string AnsiToWide(std::string_view in) {
  std::u16string out;
  if (in.empty() || in.size() > INT_MAX) return out;
  const int n = static_cast<int>(in.size());
  const int need = MultiByteToWideChar(CP_ACP, 0, in.data(), n, nullptr, 0);
  if (need <= 0) return out;
  out.resize(static_cast<size_t>(need));
  const int got = MultiByteToWideChar(CP_ACP, 0, in.data(), n, out.data(), need);
  out.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return out;
}

std::string WideToAnsi(std::u16string_view in) {
  std::string out;
  if (in.empty() || in.size() > INT_MAX) return out;
  const int n = static_cast<int>(in.size());
  const int need = WideCharToMultiByte(CP_ACP, 0, in.data(), n, nullptr, 0, nullptr, nullptr);
  if (need <= 0) return out;
  out.resize(static_cast<size_t>(need));
  const int got = WideCharToMultiByte(CP_ACP, 0, in.data(), n, out.data(), need, nullptr, nullptr);
  out.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return out;
}

}  // namespace winplat::text
