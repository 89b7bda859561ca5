// The device-text steps (device_texts.h).
#include "device_texts.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include "afx.h"
#include "oleauto.h"
#include "winplat/testing/alloc_faults.h"

namespace brellix {

DeviceBuffer::DeviceBuffer(size_t size) : size_(size) {
  if (size <= kInlineBytes) {
    std::memset(inline_, 0, size);
    data_ = inline_;
    return;
  }
  // calloc hands out large blocks as fresh zero pages: a large capacity costs no writes.
  heap_ = winplat::ShouldFailAllocation(winplat::AllocKind::Heap)
              ? nullptr
              : static_cast<char*>(std::calloc(size, 1));
  data_ = heap_;
}

DeviceBuffer::~DeviceBuffer() {
  std::free(heap_);
}

size_t TextLength(const char* text, size_t capacity) {
  if (!text) return 0;
  const void* end = std::memchr(text, 0, capacity);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : capacity;
}

HandedText::~HandedText() {
  if (text_) VirtualFree(text_, 0, MEM_RELEASE);
}

size_t HandedText::length() const {
  MEMORY_BASIC_INFORMATION mbi;
  if (!text_ || !VirtualQuery(text_, &mbi, sizeof(mbi)) || mbi.State != MEM_COMMIT) return 0;
  const char* end = static_cast<const char*>(mbi.BaseAddress) + mbi.RegionSize;
  return TextLength(text_, static_cast<size_t>(end - text_));
}

BSTR NewTextString(const char* text, size_t length) {
  if (length > INT_MAX) AfxThrowMemoryException();
  const int bytes = static_cast<int>(length);
  const int chars = bytes ? MultiByteToWideChar(CP_THREAD_ACP, 0, text, bytes, nullptr, 0) : 0;
  BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(chars > 0 ? chars : 0));
  if (!result) AfxThrowMemoryException();
  if (chars > 0) MultiByteToWideChar(CP_THREAD_ACP, 0, text, bytes, result, chars);
  return result;
}

bool HandTextToCaller(BSTR* out, const char* text, size_t length) {
  if (!out) return false;
  try {
    BSTR fresh = NewTextString(text, length);
    SysFreeString(*out);
    *out = fresh;
    return true;
  } catch (CException* e) {
    char message[256];
    if (!e->GetErrorMessage(message, sizeof(message))) message[0] = '\0';
    e->Delete();
    OutputDebugStringA(message);
    return false;
  }
}

}  // namespace brellix
