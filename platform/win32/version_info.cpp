// GetFileVersionInfoSize and GetFileVersionInfo: the version resource of a module file,
// read by loading the file as a data file (no DllMain), copying the resource and releasing
// the module again.
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "utf16_text.h"
#include "version_tree.h"
#include "winver.h"

using winplat::version::Fail;

namespace {

// The module's version resource, checked at its root, or false with the error set.
bool ReadResource(const std::string& file, std::vector<unsigned char>* out) {
  if (file.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  struct stat st;
  const bool has_path = file.find('/') != std::string::npos;
  if (has_path && stat(file.c_str(), &st) != 0) return Fail(ERROR_FILE_NOT_FOUND);
  HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return Fail(has_path ? ERROR_BAD_FORMAT : ERROR_FILE_NOT_FOUND);
  DWORD error = 0;
  HRSRC info = FindResourceW(module, MAKEINTRESOURCEW(VS_VERSION_INFO), VS_FILE_INFO);
  if (!info) {
    error = GetLastError();
  } else {
    const DWORD size = SizeofResource(module, info);
    const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(module, info)));
    winplat::version::Block root;
    if (!data || size < 2 || winplat::version::ReadWord(data, 0) > size ||
        !winplat::version::ReadRoot(data, &root) ||
        !winplat::text::EqualsNoCase(root.key, u"VS_VERSION_INFO")) {
      error = ERROR_INVALID_DATA;
    } else {
      try {
        out->assign(data, data + root.end);
      } catch (const std::bad_alloc&) {
        error = ERROR_NOT_ENOUGH_MEMORY;
      }
    }
  }
  FreeLibrary(module);
  if (error) return Fail(error);
  return true;
}

DWORD SizeOf(const std::string& file, LPDWORD handle) {
  if (handle) *handle = 0;
  std::vector<unsigned char> resource;
  if (!ReadResource(file, &resource)) return 0;
  return static_cast<DWORD>(winplat::version::FullSize(resource.size()));
}

// Lays the resource and its text area out in data; a shorter buffer gets the part of the
// resource that fits before a zeroed area header, with the root's length cut to that part.
BOOL Copy(const std::string& file, DWORD length, LPVOID data) {
  if (!data || length == 0) return Fail(ERROR_INVALID_PARAMETER);
  std::vector<unsigned char> resource;
  if (!ReadResource(file, &resource)) return FALSE;
  auto* out = static_cast<unsigned char*>(data);
  memset(out, 0, length);
  const size_t full = winplat::version::FullSize(resource.size());
  if (length >= full) {
    const uint32_t area_at = static_cast<uint32_t>(winplat::version::Align4(resource.size()));
    const uint32_t header[2] = {winplat::version::kTextAreaMark, 2 * area_at};
    memcpy(out, resource.data(), resource.size());
    memcpy(out + area_at, header, sizeof header);
    return TRUE;
  }
  if (length < winplat::version::kTextAreaHeader) return TRUE;  // no room for a block
  const size_t part =
      std::min(resource.size(), (length - winplat::version::kTextAreaHeader) & ~size_t{3});
  memcpy(out, resource.data(), part);
  const auto cut = static_cast<uint16_t>(part);
  memcpy(out, &cut, sizeof cut);
  return TRUE;
}

}  // namespace

DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (!lptstrFilename) return Fail(ERROR_INVALID_PARAMETER);
  try {
    return SizeOf(winplat::text::Utf16ToUtf8(lptstrFilename), lpdwHandle);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle) {
  if (!lptstrFilename) return Fail(ERROR_INVALID_PARAMETER);
  try {
    return SizeOf(lptstrFilename, lpdwHandle);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

BOOL WINAPI GetFileVersionInfoW(LPCWSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (!lptstrFilename) return Fail(ERROR_INVALID_PARAMETER);
  try {
    return Copy(winplat::text::Utf16ToUtf8(lptstrFilename), dwLen, lpData);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}

BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD, DWORD dwLen, LPVOID lpData) {
  if (!lptstrFilename) return Fail(ERROR_INVALID_PARAMETER);
  try {
    return Copy(lptstrFilename, dwLen, lpData);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
}
