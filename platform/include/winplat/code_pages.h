// Configuration of the process's ANSI code page, for tests and hosts.
#pragma once
#include <cstdint>

namespace winplat {

// Makes code_page (one that IsValidCodePage accepts) the process's ANSI code page (CP_ACP,
// GetACP); 0 goes back to what WINPLAT_ACP says. False, changing nothing, for any other.
bool SetAnsiCodePage(uint32_t code_page);

}  // namespace winplat
