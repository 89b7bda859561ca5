// The print-image cache: the bitmap that XSendPrinterDataFromFile loads from a BMP file and
// keeps, as a packed device-independent bitmap, for the following print jobs.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include "brellix_ctrl.h"
#include "mbstring.h"

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kMaxMessage = 256;

uint32_t Le32(const BYTE* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}
uint16_t Le16(const BYTE* b) {
  return static_cast<uint16_t>(b[0] | b[1] << 8);
}

// A failure to read the bitmap file, described as the framework describes a file without a
// name.
class CPrintFileException : public CException {
 public:
  enum Cause { notFound, accessDenied, generic, badFormat, endOfFile };
  explicit CPrintFileException(Cause cause) : m_cause(cause) {}

  BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) override {
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || !nMaxError) return FALSE;
    const char* text = Text();
    const size_t n = std::min<size_t>(nMaxError - 1, std::strlen(text));
    std::memcpy(lpszError, text, n);
    lpszError[n] = '\0';
    return TRUE;
  }

 private:
  const char* Text() const {
    switch (m_cause) {
      case notFound:
        return "An unnamed file was not found.";
      case accessDenied:
        return "Access to an unnamed file was denied.";
      case badFormat:
        return "An unnamed file was not in the expected format.";
      case endOfFile:
        return "An attempt was made to access an unnamed file past its end.";
      case generic:
        break;
    }
    return "An unexpected error occurred while accessing an unnamed file.";
  }

  Cause m_cause;
};

[[noreturn]] void ThrowFileFailure(CPrintFileException::Cause cause) {
  throw new CPrintFileException(cause);
}

CPrintFileException::Cause CauseOfOpenFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return CPrintFileException::notFound;
    case EACCES:
    case EPERM:
      return CPrintFileException::accessDenied;
    default:
      return CPrintFileException::generic;
  }
}

// Whether the `count` bytes at dib begin with a whole uncompressed packed bitmap: its
// information header, colour table and pixel rows all lie within them. The device library
// receives the bitmap's address alone and sizes it from this header, so a bitmap that claims
// more than was read must never reach it.
bool HoldsWholePackedDib(const BYTE* dib, size_t count) {
  if (count < kInfoHeaderSize) return false;
  const uint32_t header = Le32(dib);
  const int32_t width = static_cast<int32_t>(Le32(dib + 4));
  const int32_t height = static_cast<int32_t>(Le32(dib + 8));
  const uint16_t planes = Le16(dib + 12);
  const uint16_t bits = Le16(dib + 14);
  const uint32_t compression = Le32(dib + 16);
  const uint32_t used = Le32(dib + 32);
  if (header < kInfoHeaderSize || header > count || planes != 1 || compression != 0) return false;
  if (width <= 0 || height == 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return false;
  const uint64_t max_colours = bits <= 8 ? (uint64_t{1} << bits) : 256;
  const uint64_t colours = used ? used : (bits <= 8 ? max_colours : 0);
  if (colours > max_colours) return false;
  const uint64_t stride = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
  const uint64_t rows = height < 0 ? uint64_t{0} - static_cast<uint64_t>(int64_t{height})
                                   : static_cast<uint64_t>(height);
  // Bounded by what was read before multiplying, so that no product overflows.
  if (stride > count || rows > count / stride) return false;
  return uint64_t{header} + colours * 4 + stride * rows <= count;
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

}  // namespace

void CBrellixCtrl::ReleasePrintImage() {
  if (m_CachedImageData) VirtualFree(m_CachedImageData, 0, MEM_RELEASE);
  m_CachedImageData = nullptr;
  if (m_CachedImagePath) VirtualFree(m_CachedImagePath, 0, MEM_RELEASE);
  m_CachedImagePath = nullptr;
}

void CBrellixCtrl::LoadPrintImage(LPCSTR path) {
  const char* wanted = path ? path : "";
  if (!*wanted) {
    ReleasePrintImage();
    return;
  }
  const char* cached = m_CachedImagePath ? m_CachedImagePath : "";
  if (_mbsicmp(reinterpret_cast<const unsigned char*>(wanted),
               reinterpret_cast<const unsigned char*>(cached)) == 0)
    return;  // the same file in any letter case: not read again

  std::unique_ptr<FILE, FileCloser> file;
  auto drop_bitmap = [this] {
    if (m_CachedImageData) VirtualFree(m_CachedImageData, 0, MEM_RELEASE);
    m_CachedImageData = nullptr;
  };
  try {
    // The path is recorded first, so that a file that fails to load is not tried again
    // until another path is given.
    if (m_CachedImagePath) VirtualFree(m_CachedImagePath, 0, MEM_RELEASE);
    m_CachedImagePath = nullptr;
    const size_t length = std::strlen(wanted);
    auto* text = static_cast<LPSTR>(VirtualAlloc(nullptr, length + 3, MEM_COMMIT, PAGE_READWRITE));
    if (!text) AfxThrowMemoryException();
    std::memcpy(text, wanted, length);
    m_CachedImagePath = text;

    errno = 0;
    file.reset(std::fopen(m_CachedImagePath, "rb"));
    if (!file) ThrowFileFailure(CauseOfOpenFailure(errno));
    BYTE header[kFileHeaderSize];
    if (std::fread(header, sizeof(header), 1, file.get()) != 1) return;  // short: no message
    if (header[0] != 'B' || header[1] != 'M') ThrowFileFailure(CPrintFileException::badFormat);

    const DWORD size = Le32(header + 2);
    drop_bitmap();
    if (size == 0) AfxThrowMemoryException();
    auto* bitmap = static_cast<BYTE*>(VirtualAlloc(nullptr, size, MEM_COMMIT, PAGE_READWRITE));
    if (!bitmap) AfxThrowMemoryException();
    m_CachedImageData = bitmap;
    const size_t read = std::fread(bitmap, 1, size, file.get());
    if (read == 0) {
      drop_bitmap();
      ThrowFileFailure(CPrintFileException::endOfFile);
    }
    if (!HoldsWholePackedDib(bitmap, read)) {
      drop_bitmap();
      ThrowFileFailure(CPrintFileException::badFormat);
    }
  } catch (CException* e) {
    char message[kMaxMessage] = "";
    e->GetErrorMessage(message, sizeof(message));
    e->Delete();
    OutputDebugStringA(message);
  } catch (...) {
    OutputDebugStringA("General exception caught in XSendPrinterDataFromFile.\n");
  }
}
