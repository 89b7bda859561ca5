// The process's ANSI and OEM code pages, and which code pages exist.
#include <atomic>
#include <cstdlib>

#include "code_page_tables.h"
#include "winnls.h"
#include "winplat/code_pages.h"

namespace winplat::code_pages {
namespace {

constexpr uint32_t kDefaultAnsi = 1252;
constexpr uint32_t kOem = 437;

bool Known(uint32_t code_page) {
  return code_page == kUtf8 || FindSingleByte(code_page) != nullptr;
}

uint32_t AnsiFromEnvironment() {
  const char* text = std::getenv("WINPLAT_ACP");
  if (text == nullptr || *text == '\0') return kDefaultAnsi;
  char* end = nullptr;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (*end != '\0' || value > UINT32_MAX || !Known(static_cast<uint32_t>(value))) {
    return kDefaultAnsi;
  }
  return static_cast<uint32_t>(value);
}

std::atomic<uint32_t> g_ansi{0};  // 0: not read from the environment yet

}  // namespace

uint32_t AnsiCodePage() {
  uint32_t cp = g_ansi.load(std::memory_order_relaxed);
  if (cp == 0) {
    uint32_t expected = 0;
    cp = AnsiFromEnvironment();
    if (!g_ansi.compare_exchange_strong(expected, cp)) cp = expected;
  }
  return cp;
}

uint32_t Resolve(uint32_t code_page) {
  switch (code_page) {
    case CP_ACP:
      return AnsiCodePage();
    case CP_OEMCP:
      return kOem;
    case CP_THREAD_ACP:
      return ThreadAnsiCodePage();
    default:
      return Known(code_page) ? code_page : 0;
  }
}

}  // namespace winplat::code_pages

namespace winplat {

bool SetAnsiCodePage(uint32_t code_page) {
  if (code_page == 0) {
    code_pages::g_ansi.store(code_pages::AnsiFromEnvironment());
    return true;
  }
  if (!code_pages::Known(code_page)) return false;
  code_pages::g_ansi.store(code_page);
  return true;
}

}  // namespace winplat

UINT WINAPI GetACP(void) {
  return winplat::code_pages::AnsiCodePage();
}

UINT WINAPI GetOEMCP(void) {
  return winplat::code_pages::kOem;
}

BOOL WINAPI IsValidCodePage(UINT CodePage) {
  return CodePage != CP_ACP && CodePage != CP_OEMCP && CodePage != CP_THREAD_ACP &&
         winplat::code_pages::Resolve(CodePage) != 0;
}
