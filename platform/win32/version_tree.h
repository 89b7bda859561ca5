// Reading the blocks of a version resource (winver.h) without trusting their lengths: every
// block must lie inside the space its parent leaves, so a reader never leaves the root.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "errhandlingapi.h"
#include "minwindef.h"

namespace winplat::version {

constexpr size_t Align4(size_t n) {
  return (n + 3) & ~size_t{3};
}

// The buffer GetFileVersionInfo fills: the resource, zeros to the next 32-bit boundary
// (offset B), the text-area header {kTextAreaMark, 2 * B}, then the 2 * B bytes in which
// VerQueryValueA writes its 8-bit copies of the texts. A text whose value lies at offset o
// with n WCHARs gets the 4 * n bytes at 2 * o in that area: values never overlap, so neither
// do their copies, and 4 * n bytes hold any conversion (at most 3 bytes a WCHAR, and the
// terminator) of the n - 1 characters.
constexpr uint32_t kTextAreaMark = 0x41545854;  // "TXTA"
constexpr size_t kTextAreaHeader = 8;
constexpr size_t FullSize(size_t root_length) {
  return 3 * Align4(root_length) + kTextAreaHeader;
}

struct Block {
  size_t start = 0;
  size_t end = 0;  // start + wLength
  uint16_t value_length = 0;
  uint16_t type = 0;  // 1 text, 0 binary
  std::u16string key;
  size_t value = 0;        // offset of the value
  size_t value_bytes = 0;  // its size in bytes
  size_t children = 0;     // offset of the first child (may be end: none)
};

// Sets the thread's last error and answers FALSE (0 for the calls that return a size).
inline BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

uint16_t ReadWord(const unsigned char* base, size_t at);
uint32_t ReadDword(const unsigned char* base, size_t at);

// The block at start, which must fit in [start, limit): a length that covers its header and
// stays within limit, a type of 0 or 1, a terminated key, a value within the block (a text
// value with its terminator). False when it breaks one of these.
bool ReadBlock(const unsigned char* base, size_t start, size_t limit, Block* out);

// The root block of the resource at base; its own wLength is the limit.
bool ReadRoot(const unsigned char* base, Block* out);

// The child of parent whose key matches (case-insensitively). False with *error:
// ERROR_RESOURCE_TYPE_NOT_FOUND when no child has it, ERROR_INVALID_DATA when a child on the
// way is malformed. A remainder shorter than a block header is padding.
bool FindChild(const unsigned char* base, const Block& parent, std::u16string_view key, Block* out,
               DWORD* error);

}  // namespace winplat::version
