// VerQueryValue: a path of block keys walked from the root, each block checked on the way.
#include <cstring>
#include <new>
#include <string>

#include "utf16_text.h"
#include "version_tree.h"
#include "winver.h"

using winplat::version::Block;
using winplat::version::Fail;

namespace {

const char16_t kEmptyValue[1] = {0};

// The block that path names, names separated by backslashes (empty names skipped).
bool Walk(const unsigned char* base, std::u16string_view path, Block* out, DWORD* error) {
  Block at;
  if (!winplat::version::ReadRoot(base, &at)) {
    *error = ERROR_INVALID_DATA;
    return false;
  }
  while (!path.empty()) {
    size_t slash = path.find(u'\\');
    std::u16string_view name = path.substr(0, slash);
    path = slash == std::u16string_view::npos ? std::u16string_view() : path.substr(slash + 1);
    if (name.empty()) continue;
    Block child;
    if (!winplat::version::FindChild(base, at, name, &child, error)) return false;
    at = std::move(child);
  }
  // The root's value must be the fixed information a caller reads it as.
  if (at.start == 0 && (at.value_bytes != sizeof(VS_FIXEDFILEINFO) ||
                        winplat::version::ReadDword(base, at.value) != VS_FFI_SIGNATURE)) {
    *error = ERROR_INVALID_DATA;
    return false;
  }
  *out = std::move(at);
  return true;
}

BOOL Query(LPCVOID pBlock, const std::u16string& path, LPVOID* lplpBuffer, PUINT puLen,
           bool narrow) {
  const auto* base = static_cast<const unsigned char*>(pBlock);
  Block block;
  DWORD error = 0;
  if (!Walk(base, path, &block, &error)) return Fail(error);
  if (block.value_bytes == 0) {
    *lplpBuffer = const_cast<char16_t*>(kEmptyValue);
    if (puLen) *puLen = 0;
    return TRUE;
  }
  if (block.type == 0) {
    *lplpBuffer = const_cast<unsigned char*>(base + block.value);
    if (puLen) *puLen = static_cast<UINT>(block.value_bytes);
    return TRUE;
  }
  if (!narrow) {
    *lplpBuffer = const_cast<unsigned char*>(base + block.value);
    if (puLen) *puLen = block.value_length;
    return TRUE;
  }
  // The 8-bit copy goes to this text's own place in the area after the block.
  Block root;
  winplat::version::ReadRoot(base, &root);
  const size_t area_at = winplat::version::Align4(root.end);
  if (winplat::version::ReadDword(base, area_at) != winplat::version::kTextAreaMark ||
      winplat::version::ReadDword(base, area_at + 4) != 2 * area_at)
    return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::u16string text;
  for (size_t i = 0; i < block.value_bytes; i += 2) {
    char16_t c = winplat::version::ReadWord(base, block.value + i);
    if (c == 0) break;
    text.push_back(c);
  }
  std::string ansi = winplat::text::WideToAnsi(text);
  const size_t room = 2 * block.value_bytes;
  if (ansi.size() + 1 > room) return Fail(ERROR_INSUFFICIENT_BUFFER);
  auto* slot = const_cast<unsigned char*>(base) + area_at + winplat::version::kTextAreaHeader +
               2 * block.value;
  memcpy(slot, ansi.c_str(), ansi.size() + 1);
  *lplpBuffer = slot;
  if (puLen) *puLen = static_cast<UINT>(ansi.size() + 1);
  return TRUE;
}

}  // namespace

BOOL WINAPI VerQueryValueW(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return Fail(ERROR_INVALID_PARAMETER);
  try {
    return Query(pBlock, lpSubBlock, lplpBuffer, puLen, false);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer, PUINT puLen) {
  if (!pBlock || !lpSubBlock || !lplpBuffer) return Fail(ERROR_INVALID_PARAMETER);
  try {
    return Query(pBlock, winplat::text::AnsiToWide(lpSubBlock), lplpBuffer, puLen, true);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}
