// Character tables of the code pages that MultiByteToWideChar and WideCharToMultiByte know,
// and the per-code-page lookups built from them.
#pragma once
#include <cstdint>

namespace winplat::code_pages {

extern const char16_t kUpper1252[128];
extern const char16_t kUpper1251[128];
extern const char16_t kUpper1250[128];
extern const char16_t kUpper437[128];

// A single-byte code page: a byte to UTF-16 table, the reverse (0 for a character the code
// page lacks, except U+0000 itself), and case mappings of the bytes within the code page.
struct SingleByteCodePage {
  uint32_t id;
  char16_t to_unicode[256];
  uint8_t from_unicode[65536];
  uint8_t upper[256];
  uint8_t lower[256];
  char16_t folded[256];  // the upper-case UTF-16 character of each byte, for comparisons
};

// The table of a single-byte code page, or null (also for UTF-8 and unknown code pages).
// Tables are built on first use; the call is thread-safe.
const SingleByteCodePage* FindSingleByte(uint32_t code_page);

constexpr uint32_t kUtf8 = 65001;

// The code page that a CodePage argument stands for (CP_ACP, CP_OEMCP and CP_THREAD_ACP
// resolved), or 0 when it is not one that the conversions know.
uint32_t Resolve(uint32_t code_page);
// The process's ANSI code page (GetACP).
uint32_t AnsiCodePage();
// The ANSI code page of the calling thread's locale.
uint32_t ThreadAnsiCodePage();

// Simple one-to-one case mappings of the letters the code pages above hold (Latin-1,
// Latin Extended-A, Greek, Cyrillic); other characters map to themselves.
char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);

}  // namespace winplat::code_pages
