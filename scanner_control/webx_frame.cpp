// The out-of-line steps of the WebX frame (webx_frame.h): text arguments and text results.
#include "webx_frame.h"
#include <new>
#include "device_texts.h"
#include "winplat/testing/alloc_faults.h"

namespace brellix {

LPCSTR InText::Ansi() {
  if (ansi_) return ansi_;
  const BSTR b = Bstr();
  const int length = static_cast<int>(SysStringLen(b));
  const int needed =
      length ? WideCharToMultiByte(CP_THREAD_ACP, 0, b, length, nullptr, 0, nullptr, nullptr) : 0;
  if (needed <= 0) {
    ansi_ = "";
    return ansi_;
  }
  char* out = inline_;
  if (static_cast<size_t>(needed) >= sizeof(inline_)) {
    if (winplat::ShouldFailAllocation(winplat::AllocKind::Heap)) AfxThrowMemoryException();
    heap_ = new (std::nothrow) char[static_cast<size_t>(needed) + 1];
    if (!heap_) AfxThrowMemoryException();
    out = heap_;
  }
  const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, b, length, out, needed, nullptr, nullptr);
  out[n > 0 ? n : 0] = '\0';
  ansi_ = out;
  return ansi_;
}

void StoreTextResult(VARIANT* arg, const char* text, size_t length) {
  if (!arg) return;
  BSTR fresh = NewTextString(text, length);
  VariantClear(arg);
  arg->vt = VT_BSTR;
  arg->bstrVal = fresh;
}

}  // namespace brellix
