// GUID text: StringFromGUID2 and friends, parsing of the braced form, and CoCreateGuid.
#include <sys/random.h>

#include <cerrno>
#include <cstring>

#include "com_runtime.h"

namespace winplat::com {
namespace {

constexpr char16_t kHex[] = u"0123456789ABCDEF";

OLECHAR* PutHex(OLECHAR* out, uint64_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) {
    out[i] = kHex[value & 0xF];
    value >>= 4;
  }
  return out + digits;
}

int HexValue(OLECHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return -1;
}

// Reads `digits` hex digits at text; false on any other character.
bool GetHex(LPCOLESTR text, int digits, uint64_t* value) {
  uint64_t v = 0;
  for (int i = 0; i < digits; ++i) {
    int d = HexValue(text[i]);
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  *value = v;
  return true;
}

}  // namespace

void FormatGuid(REFGUID guid, OLECHAR* out) {
  OLECHAR* p = out;
  *p++ = u'{';
  p = PutHex(p, guid.Data1, 8);
  *p++ = u'-';
  p = PutHex(p, guid.Data2, 4);
  *p++ = u'-';
  p = PutHex(p, guid.Data3, 4);
  *p++ = u'-';
  p = PutHex(p, guid.Data4[0], 2);
  p = PutHex(p, guid.Data4[1], 2);
  *p++ = u'-';
  for (int i = 2; i < 8; ++i) p = PutHex(p, guid.Data4[i], 2);
  *p++ = u'}';
  *p = 0;
}

std::u16string GuidText(REFGUID guid) {
  OLECHAR buffer[kGuidChars + 1];
  FormatGuid(guid, buffer);
  return std::u16string(buffer, kGuidChars);
}

bool ParseBracedGuid(LPCOLESTR text, GUID* guid) {
  // Layout: {8-4-4-4-12}; positions of the separators are fixed.
  if (text == nullptr) return false;
  for (int i = 0; i < kGuidChars; ++i) {
    if (text[i] == 0) return false;
  }
  if (text[kGuidChars] != 0) return false;
  if (text[0] != u'{' || text[37] != u'}') return false;
  if (text[9] != u'-' || text[14] != u'-' || text[19] != u'-' || text[24] != u'-') return false;
  uint64_t d1, d2, d3, d4a, d4b;
  if (!GetHex(text + 1, 8, &d1) || !GetHex(text + 10, 4, &d2) || !GetHex(text + 15, 4, &d3) ||
      !GetHex(text + 20, 4, &d4a) || !GetHex(text + 25, 12, &d4b)) {
    return false;
  }
  guid->Data1 = static_cast<uint32_t>(d1);
  guid->Data2 = static_cast<uint16_t>(d2);
  guid->Data3 = static_cast<uint16_t>(d3);
  guid->Data4[0] = static_cast<uint8_t>(d4a >> 8);
  guid->Data4[1] = static_cast<uint8_t>(d4a);
  for (int i = 0; i < 6; ++i) guid->Data4[2 + i] = static_cast<uint8_t>(d4b >> (8 * (5 - i)));
  return true;
}

HRESULT TaskMemString(const std::u16string& text, LPOLESTR* result) {
  auto* p = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (p == nullptr) return E_OUTOFMEMORY;
  std::memcpy(p, text.data(), text.size() * sizeof(OLECHAR));
  p[text.size()] = 0;
  *result = p;
  return S_OK;
}

}  // namespace winplat::com

using namespace winplat::com;

STDAPI_(int) StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
  if (lpsz == nullptr || cchMax < kGuidChars + 1) return 0;
  FormatGuid(rguid, lpsz);
  return kGuidChars + 1;
}

STDAPI StringFromCLSID(REFCLSID rclsid, LPOLESTR* lplpsz) {
  if (lplpsz == nullptr) return E_INVALIDARG;
  *lplpsz = nullptr;
  return TaskMemString(GuidText(rclsid), lplpsz);
}

STDAPI StringFromIID(REFIID rclsid, LPOLESTR* lplpsz) {
  return StringFromCLSID(rclsid, lplpsz);
}

STDAPI IIDFromString(LPCOLESTR lpsz, LPIID lpiid) {
  if (lpiid == nullptr) return E_INVALIDARG;
  if (lpsz == nullptr) {
    *lpiid = IID_NULL;
    return S_OK;
  }
  GUID guid;
  if (!ParseBracedGuid(lpsz, &guid)) return E_INVALIDARG;
  *lpiid = guid;
  return S_OK;
}

STDAPI CLSIDFromString(LPCOLESTR lpsz, LPCLSID pclsid) {
  if (pclsid == nullptr) return E_INVALIDARG;
  if (lpsz == nullptr) {
    *pclsid = CLSID_NULL;
    return S_OK;
  }
  GUID guid;
  if (lpsz[0] == u'{') {
    if (!ParseBracedGuid(lpsz, &guid)) return CO_E_CLASSSTRING;
    *pclsid = guid;
    return S_OK;
  }
  HRESULT hr = CLSIDFromProgID(lpsz, &guid);
  if (FAILED(hr)) return CO_E_CLASSSTRING;
  *pclsid = guid;
  return S_OK;
}

STDAPI CoCreateGuid(GUID* pguid) {
  if (pguid == nullptr) return E_INVALIDARG;
  GUID guid;
  auto* bytes = reinterpret_cast<unsigned char*>(&guid);
  size_t got = 0;
  while (got < sizeof(guid)) {
    ssize_t n = getrandom(bytes + got, sizeof(guid) - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return E_FAIL;
    }
    got += static_cast<size_t>(n);
  }
  // Version 4 (random), variant 10xx.
  guid.Data3 = static_cast<uint16_t>((guid.Data3 & 0x0FFF) | 0x4000);
  guid.Data4[0] = static_cast<uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
  *pguid = guid;
  return S_OK;
}
