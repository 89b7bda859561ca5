// Version-resource blocks read with every length checked against the space it may use.
#include "version_tree.h"

#include <cstring>

#include "utf16_text.h"
#include "winerror.h"

namespace winplat::version {

namespace {
constexpr size_t kHeader = 6;  // wLength, wValueLength, wType
}

uint16_t ReadWord(const unsigned char* base, size_t at) {
  uint16_t v;
  memcpy(&v, base + at, sizeof v);
  return v;
}

uint32_t ReadDword(const unsigned char* base, size_t at) {
  uint32_t v;
  memcpy(&v, base + at, sizeof v);
  return v;
}

bool ReadBlock(const unsigned char* base, size_t start, size_t limit, Block* out) {
  if (start > limit || limit - start < kHeader) return false;
  const size_t length = ReadWord(base, start);
  if (length < kHeader || length > limit - start) return false;
  Block b;
  b.start = start;
  b.end = start + length;
  b.value_length = ReadWord(base, start + 2);
  b.type = ReadWord(base, start + 4);
  if (b.type > 1) return false;
  size_t at = start + kHeader;
  for (;; at += 2) {
    if (b.end - at < 2) return false;  // no terminator inside the block
    char16_t c = ReadWord(base, at);
    if (c == 0) break;
    b.key.push_back(c);
  }
  b.value = Align4(at + 2);
  b.value_bytes = b.type == 1 ? size_t{b.value_length} * 2 : b.value_length;
  if (b.value_bytes > 0) {
    if (b.value > b.end || b.value_bytes > b.end - b.value) return false;
    if (b.type == 1) {
      bool terminated = false;
      for (size_t i = 0; i < b.value_bytes && !terminated; i += 2)
        terminated = ReadWord(base, b.value + i) == 0;
      if (!terminated) return false;
    }
    b.children = Align4(b.value + b.value_bytes);
  } else {
    b.children = b.value;
  }
  *out = std::move(b);
  return true;
}

bool ReadRoot(const unsigned char* base, Block* out) {
  return ReadBlock(base, 0, ReadWord(base, 0), out);
}

bool FindChild(const unsigned char* base, const Block& parent, std::u16string_view key, Block* out,
               DWORD* error) {
  for (size_t at = parent.children; at < parent.end && parent.end - at >= kHeader;) {
    Block child;
    if (!ReadBlock(base, at, parent.end, &child)) {
      *error = ERROR_INVALID_DATA;
      return false;
    }
    if (text::EqualsNoCase(child.key, key)) {
      *out = std::move(child);
      return true;
    }
    at = Align4(child.end);
  }
  *error = ERROR_RESOURCE_TYPE_NOT_FOUND;
  return false;
}

}  // namespace winplat::version
