// The temporary folder and temporary file names.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "errhandlingapi.h"
#include "fileapi.h"
#include "stringapiset.h"
#include "winbase.h"
#include "winerror.h"

namespace {

// The folder as bytes (UTF-8 on this platform), and whether it lacks the final '/'.
const char* Folder(bool* needs_slash) {
  const char* dir = std::getenv("TMPDIR");
  if (dir == nullptr || *dir == '\0') dir = "/tmp/";
  *needs_slash = dir[std::strlen(dir) - 1] != '/';
  return dir;
}

int WideLength(const char* utf8) {
  return MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0) - 1;
}

std::u16string TempPath() {
  bool needs_slash = false;
  const char* dir = Folder(&needs_slash);
  std::u16string path(static_cast<size_t>(WideLength(dir)) + 1, u'\0');
  MultiByteToWideChar(CP_UTF8, 0, dir, -1, path.data(), static_cast<int>(path.size()));
  path.pop_back();
  if (needs_slash) path.push_back(u'/');
  return path;
}

DWORD ErrorOfErrno(int error) {
  switch (error) {
    case EEXIST:
      return ERROR_FILE_EXISTS;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    default:
      return ERROR_WRITE_FAULT;
  }
}

UINT TempFileName(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  std::u16string stem(lpPathName);
  if (stem.empty() || stem.back() != u'/') stem.push_back(u'/');
  for (int i = 0; lpPrefixString != nullptr && i < 3 && lpPrefixString[i] != 0; ++i) {
    stem.push_back(lpPrefixString[i]);
  }
  // Room for up to four hex digits, ".TMP" and the terminator.
  if (stem.size() + 9 > MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return 0;
  }
  const bool create = uUnique == 0;
  UINT unique = create ? (GetTickCount() & 0xFFFF) : (uUnique & 0xFFFF);
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    if (unique == 0) unique = 1;
    char16_t name[MAX_PATH];
    size_t n = stem.copy(name, stem.size());
    const char* digits = "0123456789ABCDEF";
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
      const unsigned d = (unique >> shift) & 0xF;
      if (d != 0 || started || shift == 0) {
        name[n++] = static_cast<char16_t>(digits[d]);
        started = true;
      }
    }
    for (char c : {'.', 'T', 'M', 'P', '\0'}) name[n++] = static_cast<char16_t>(c);
    if (!create) {
      std::memcpy(lpTempFileName, name, n * sizeof(char16_t));
      return uUnique;
    }
    char bytes[MAX_PATH * 3];
    if (WideCharToMultiByte(CP_UTF8, 0, name, -1, bytes, sizeof(bytes), nullptr, nullptr) == 0) {
      SetLastError(ERROR_INVALID_NAME);
      return 0;
    }
    const int fd = open(bytes, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      std::memcpy(lpTempFileName, name, n * sizeof(char16_t));
      return unique;
    }
    if (errno != EEXIST) {
      SetLastError(ErrorOfErrno(errno));
      return 0;
    }
    unique = (unique + 1) & 0xFFFF;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

}  // namespace

DWORD WINAPI GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  bool needs_slash = false;
  const char* dir = Folder(&needs_slash);
  const DWORD length = static_cast<DWORD>(WideLength(dir)) + (needs_slash ? 1 : 0);
  if (lpBuffer == nullptr || nBufferLength < length + 1) return length + 1;
  MultiByteToWideChar(CP_UTF8, 0, dir, -1, lpBuffer, static_cast<int>(nBufferLength));
  if (needs_slash) {
    lpBuffer[length - 1] = u'/';
    lpBuffer[length] = u'\0';
  }
  return length;
}

DWORD WINAPI GetTempPathA(DWORD nBufferLength, LPSTR lpBuffer) {
  try {
    const std::u16string path = TempPath();
    const int needed =
        WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (lpBuffer == nullptr || nBufferLength < static_cast<DWORD>(needed)) {
      return static_cast<DWORD>(needed);
    }
    WideCharToMultiByte(CP_ACP, 0, path.c_str(), -1, lpBuffer, needed, nullptr, nullptr);
    return static_cast<DWORD>(needed - 1);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}

UINT WINAPI GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique,
                             LPWSTR lpTempFileName) {
  if (lpPathName == nullptr || lpTempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  try {
    return TempFileName(lpPathName, lpPrefixString, uUnique, lpTempFileName);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
}
