// BSTR: OLECHAR text with its 32-bit byte length just before it and a zero OLECHAR after it.
// The block is [4 unused bytes][byte length][text][terminator], so the text is 8-byte aligned.
// The terminator is three zero bytes: after an odd byte length (SysAllocStringByteLen) the
// text read as OLECHARs still ends on a whole zero OLECHAR inside the block.
#include <climits>
#include <cstdlib>
#include <cstring>

#include "live_counts.h"
#include "oleauto.h"
#include "winplat/testing/alloc_faults.h"

namespace {

constexpr size_t kHeader = 8;
constexpr size_t kTerminator = sizeof(OLECHAR) + 1;
// Largest byte length whose block size still fits the 32-bit length and the allocator.
constexpr UINT kMaxBytes = UINT_MAX - kHeader - kTerminator;

char* BlockOf(BSTR b) {
  return reinterpret_cast<char*>(b) - kHeader;
}

// Allocates a BSTR of `bytes` bytes, copying them from `src` or zeroing them when it is null.
BSTR AllocBytes(const void* src, UINT bytes) {
  if (winplat::ShouldFailAllocation(winplat::AllocKind::SysString)) return nullptr;
  if (bytes > kMaxBytes) return nullptr;
  char* block = static_cast<char*>(std::malloc(kHeader + bytes + kTerminator));
  if (!block) return nullptr;
  const ULONG len = bytes;
  std::memcpy(block + kHeader - sizeof(ULONG), &len, sizeof len);
  char* text = block + kHeader;
  if (src)
    std::memcpy(text, src, bytes);
  else
    std::memset(text, 0, bytes);
  std::memset(text + bytes, 0, kTerminator);
  winplat::detail::CountBstr(1);
  return reinterpret_cast<BSTR>(text);
}

UINT TextLength(const OLECHAR* psz) {
  const OLECHAR* p = psz;
  while (*p) ++p;
  return static_cast<UINT>(p - psz);
}

}  // namespace

STDAPI_(BSTR) SysAllocString(const OLECHAR* psz) {
  if (!psz) return nullptr;
  return AllocBytes(psz, TextLength(psz) * sizeof(OLECHAR));
}

STDAPI_(BSTR) SysAllocStringLen(const OLECHAR* strIn, UINT ui) {
  if (ui > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return AllocBytes(strIn, ui * sizeof(OLECHAR));
}

STDAPI_(BSTR) SysAllocStringByteLen(LPCSTR psz, UINT len) {
  return AllocBytes(psz, len);
}

STDAPI_(INT) SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return FALSE;
  BSTR fresh = nullptr;
  if (psz) {
    // psz may point into the old string: copy before freeing it.
    fresh = SysAllocString(psz);
    if (!fresh) return FALSE;
  }
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

STDAPI_(INT) SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT len) {
  if (!pbstr) return FALSE;
  if (len > kMaxBytes / sizeof(OLECHAR)) return FALSE;
  BSTR fresh = AllocBytes(psz, len * sizeof(OLECHAR));
  if (!fresh) return FALSE;
  if (!psz && *pbstr) {
    // No source: keep the old text, as far as it reaches.
    UINT keep = SysStringLen(*pbstr);
    if (keep > len) keep = len;
    std::memcpy(fresh, *pbstr, keep * sizeof(OLECHAR));
  }
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

STDAPI_(void) SysFreeString(BSTR bstrString) {
  if (!bstrString) return;
  winplat::detail::CountBstr(-1);
  std::free(BlockOf(bstrString));
}

STDAPI_(UINT) SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  ULONG len;
  std::memcpy(&len, reinterpret_cast<char*>(bstr) - sizeof(ULONG), sizeof len);
  return len;
}

STDAPI_(UINT) SysStringLen(BSTR pbstr) {
  return SysStringByteLen(pbstr) / static_cast<UINT>(sizeof(OLECHAR));
}
