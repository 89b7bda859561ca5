// VariantChangeType(Ex) and the Var*From* conversions, with the Windows results: rounding
// half to even, DISP_E_OVERFLOW out of range, DISP_E_TYPEMISMATCH for what cannot convert,
// and the en-US text formats.
#include <cmath>
#include <cstring>
#include <limits>

#include "number_text.h"
#include "variant_internal.h"

using namespace winplat::detail;

namespace {

// A source value read as a number.
struct Num {
  enum Kind { kInt, kReal, kScaled, kText } kind = kInt;
  Int128 i = 0;  // kInt: the value; kScaled: the mantissa
  int scale = 0;
  double r = 0;
  bool from_bool = false;
  ParsedNumber text;  // kText
};

size_t TextLength(const VARIANT* v, size_t textLen) {
  if (!v->bstrVal) return 0;
  return textLen == kBstrLength ? SysStringLen(v->bstrVal) : textLen;
}

HRESULT ReadNumber(const VARIANT* v, size_t textLen, Num* n) {
  switch (v->vt) {
    case VT_EMPTY:
      n->i = 0;
      return S_OK;
    case VT_I1:
      n->i = static_cast<int8_t>(v->cVal);
      return S_OK;
    case VT_UI1:
      n->i = v->bVal;
      return S_OK;
    case VT_I2:
      n->i = v->iVal;
      return S_OK;
    case VT_UI2:
      n->i = v->uiVal;
      return S_OK;
    case VT_I4:
    case VT_INT:
      n->i = v->lVal;
      return S_OK;
    case VT_UI4:
    case VT_UINT:
      n->i = v->ulVal;
      return S_OK;
    case VT_I8:
      n->i = v->llVal;
      return S_OK;
    case VT_UI8:
      n->i = v->ullVal;
      return S_OK;
    case VT_BOOL:
      n->i = v->boolVal;
      n->from_bool = true;
      return S_OK;
    case VT_R4:
      n->kind = Num::kReal;
      n->r = v->fltVal;
      return S_OK;
    case VT_R8:
    case VT_DATE:
      n->kind = Num::kReal;
      n->r = v->dblVal;
      return S_OK;
    case VT_CY:
      n->kind = Num::kScaled;
      n->i = v->cyVal.int64;
      n->scale = 4;
      return S_OK;
    case VT_DECIMAL: {
      const DECIMAL& d = v->decVal;
      if (d.u.s.scale > 28) return E_INVALIDARG;
      n->kind = Num::kScaled;
      n->i = (Int128{d.Hi32} << 64) | d.u2.Lo64;
      if (d.u.s.sign & DECIMAL_NEG) n->i = -n->i;
      n->scale = d.u.s.scale;
      return S_OK;
    }
    case VT_BSTR: {
      HRESULT hr = ParseNumber(v->bstrVal, TextLength(v, textLen), &n->text);
      if (FAILED(hr)) return hr;
      if (n->text.is_literal) {
        n->i = n->text.literal;
      } else {
        n->kind = Num::kText;
      }
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

bool ToInteger(const Num& n, Int128* out) {
  switch (n.kind) {
    case Num::kInt:
      *out = n.i;
      return true;
    case Num::kReal: {
      if (!std::isfinite(n.r)) return false;
      const double d = RoundHalfEven(n.r);
      if (std::fabs(d) >= 1e38) return false;
      *out = static_cast<Int128>(d);
      return true;
    }
    case Num::kScaled:
      *out = DivRoundHalfEven(n.i, n.scale);
      return true;
    case Num::kText:
      return ParsedToInteger(n.text, 0, out);
  }
  return false;
}

bool ToDouble(const Num& n, double* out) {
  switch (n.kind) {
    case Num::kInt:
      *out = static_cast<double>(n.i);
      return true;
    case Num::kReal:
      *out = n.r;
      return true;
    case Num::kScaled:
      *out = static_cast<double>(n.i) / static_cast<double>(Pow10(n.scale));
      return true;
    case Num::kText:
      return ParsedToDouble(n.text, out);
  }
  return false;
}

// The value times 10^scale, rounded half to even. False beyond 10^38.
bool ToScaled(const Num& n, int scale, Int128* out) {
  constexpr double kLimit = 1e38;
  switch (n.kind) {
    case Num::kInt: {
      if (n.i >= Pow10(38 - scale) || n.i <= -Pow10(38 - scale)) return false;
      *out = n.i * Pow10(scale);
      return true;
    }
    case Num::kReal: {
      if (!std::isfinite(n.r)) return false;
      const double d = RoundHalfEven(n.r * static_cast<double>(Pow10(scale)));
      if (std::fabs(d) >= kLimit) return false;
      *out = static_cast<Int128>(d);
      return true;
    }
    case Num::kScaled: {
      if (n.scale >= scale) {
        *out = DivRoundHalfEven(n.i, n.scale - scale);
        return true;
      }
      const int up = scale - n.scale;
      if (n.i >= Pow10(38 - up) || n.i <= -Pow10(38 - up)) return false;
      *out = n.i * Pow10(up);
      return true;
    }
    case Num::kText:
      return ParsedToInteger(n.text, scale, out);
  }
  return false;
}

bool IsNonZero(const Num& n) {
  switch (n.kind) {
    case Num::kInt:
    case Num::kScaled:
      return n.i != 0;
    case Num::kReal:
      return n.r != 0;
    case Num::kText:
      return n.text.count != 0;
  }
  return false;
}

struct IntegerRange {
  VARTYPE vt;
  Int128 lo, hi;
  int bits;  // the width
  constexpr bool IsUnsigned() const { return lo == 0; }
};

constexpr IntegerRange kIntegerRanges[] = {
    {VT_I1, -128, 127, 8},
    {VT_UI1, 0, 0xFF, 8},
    {VT_I2, -32768, 32767, 16},
    {VT_UI2, 0, 0xFFFF, 16},
    {VT_I4, INT32_MIN, INT32_MAX, 32},
    {VT_INT, INT32_MIN, INT32_MAX, 32},
    {VT_UI4, 0, UINT32_MAX, 32},
    {VT_UINT, 0, UINT32_MAX, 32},
    {VT_I8, INT64_MIN, INT64_MAX, 64},
    {VT_UI8, 0, UINT64_MAX, 64},
};

const IntegerRange* FindIntegerRange(VARTYPE vt) {
  for (const IntegerRange& r : kIntegerRanges) {
    if (r.vt == vt) return &r;
  }
  return nullptr;
}

void StoreInteger(VARIANT* out, VARTYPE vt, Int128 v) {
  out->vt = vt;
  switch (vt) {
    case VT_I1:
      out->cVal = static_cast<CHAR>(static_cast<int8_t>(v));
      break;
    case VT_UI1:
      out->bVal = static_cast<BYTE>(v);
      break;
    case VT_I2:
      out->iVal = static_cast<SHORT>(v);
      break;
    case VT_UI2:
      out->uiVal = static_cast<USHORT>(v);
      break;
    case VT_I4:
    case VT_INT:
      out->lVal = static_cast<LONG>(v);
      break;
    case VT_UI4:
    case VT_UINT:
      out->ulVal = static_cast<ULONG>(v);
      break;
    case VT_I8:
      out->llVal = static_cast<LONGLONG>(v);
      break;
    default:
      out->ullVal = static_cast<ULONGLONG>(v);
      break;
  }
}

// Between integer types of one width and opposite signs the bits are kept, without a range
// check (VT_I2 -1 gives VT_UI2 65535, VT_UI4 0xFFFFFFFF gives VT_I4 -1).
bool IsSignChangeOnly(VARTYPE from, const IntegerRange& to) {
  const IntegerRange* source = FindIntegerRange(from);
  return source && source->bits == to.bits && source->IsUnsigned() != to.IsUnsigned();
}

HRESULT ToIntegerTarget(const Num& n, const IntegerRange& range, VARIANT* out) {
  Int128 v;
  if (!ToInteger(n, &v)) return DISP_E_OVERFLOW;
  // A VARIANT_TRUE stored in an unsigned type is all ones of its width.
  if (n.from_bool && range.IsUnsigned() && v == -1) v = range.hi;
  if (v < range.lo || v > range.hi) return DISP_E_OVERFLOW;
  StoreInteger(out, range.vt, v);
  return S_OK;
}

HRESULT ToDecimalTarget(const Num& source, VARIANT* out) {
  Num n = source;
  int scale = 0;
  if (n.kind == Num::kReal) {
    // A double converts through its 15 significant digits, as its text shows it.
    if (!std::isfinite(n.r)) return DISP_E_OVERFLOW;
    char buf[64];
    const int len = FormatReal(n.r, 15, buf);
    if (FAILED(ParseNumber(buf, len, &n.text))) return DISP_E_OVERFLOW;
    n.kind = Num::kText;
  }
  if (n.kind == Num::kScaled) scale = n.scale;
  if (n.kind == Num::kText)
    scale = n.text.exp10 < 0 ? (-n.text.exp10 > 28 ? 28 : -n.text.exp10) : 0;
  const Int128 limit = Int128{1} << 96;
  for (; scale >= 0; --scale) {
    Int128 m;
    if (!ToScaled(n, scale, &m)) continue;
    if (m >= limit || m <= -limit) continue;
    while (scale > 0 && m % 10 == 0 && n.kind != Num::kScaled) m /= 10, --scale;
    DECIMAL d{};
    const bool neg = m < 0;
    if (neg) m = -m;
    d.u.s.scale = static_cast<BYTE>(scale);
    d.u.s.sign = neg ? DECIMAL_NEG : 0;
    d.Hi32 = static_cast<ULONG>(m >> 64);
    d.u2.Lo64 = static_cast<ULONGLONG>(m);
    std::memcpy(static_cast<void*>(out), &d, sizeof d);
    out->vt = VT_DECIMAL;
    return S_OK;
  }
  return DISP_E_OVERFLOW;
}

bool EqualsIgnoringCase(const OLECHAR* s, size_t len, const char* word) {
  const size_t n = std::strlen(word);
  if (len != n) return false;
  for (size_t i = 0; i < n; ++i) {
    OLECHAR c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<OLECHAR>(c + 32);
    if (c != static_cast<OLECHAR>(word[i])) return false;
  }
  return true;
}

HRESULT TextToBool(const OLECHAR* s, size_t len, VARIANT_BOOL* out) {
  const OLECHAR* b = s;
  const OLECHAR* e = s;
  if (s) {
    while (static_cast<size_t>(e - s) < len && *e) ++e;
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
  }
  // The words, and the #TRUE# and #FALSE# forms that files written by scripts hold, in every
  // locale.
  if (EqualsIgnoringCase(b, e - b, "true") || EqualsIgnoringCase(b, e - b, "#true#")) {
    *out = VARIANT_TRUE;
    return S_OK;
  }
  if (EqualsIgnoringCase(b, e - b, "false") || EqualsIgnoringCase(b, e - b, "#false#")) {
    *out = VARIANT_FALSE;
    return S_OK;
  }
  Num n;
  VARIANT v;
  v.vt = VT_BSTR;
  v.bstrVal = const_cast<BSTR>(b);
  HRESULT hr = ReadNumber(&v, e - b, &n);
  if (FAILED(hr)) return hr;
  *out = IsNonZero(n) ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT AsciiToBstr(const char* text, int len, VARIANT* out) {
  BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(len));
  if (!b) return E_OUTOFMEMORY;
  for (int i = 0; i < len; ++i) b[i] = static_cast<OLECHAR>(static_cast<unsigned char>(text[i]));
  out->vt = VT_BSTR;
  out->bstrVal = b;
  return S_OK;
}

HRESULT ToText(const VARIANT* src, USHORT flags, VARIANT* out) {
  char buf[64];
  int len = 0;
  switch (src->vt) {
    case VT_EMPTY:
      break;
    case VT_BOOL: {
      const bool t = src->boolVal != VARIANT_FALSE;
      const char* word = (flags & (VARIANT_ALPHABOOL | VARIANT_LOCALBOOL)) ? (t ? "True" : "False")
                                                                           : (t ? "-1" : "0");
      len = static_cast<int>(std::strlen(word));
      std::memcpy(buf, word, len);
      break;
    }
    case VT_R4:
      len = FormatReal(src->fltVal, 7, buf);
      break;
    case VT_R8:
      len = FormatReal(src->dblVal, 15, buf);
      break;
    case VT_DATE:
      if (!FormatDate(src->date, buf, &len)) return E_INVALIDARG;
      break;
    case VT_CY:
      len = FormatScaled(src->cyVal.int64, 4, buf);
      break;
    default: {
      Num n;
      HRESULT hr = ReadNumber(src, kBstrLength, &n);
      if (FAILED(hr)) return hr;
      len = n.kind == Num::kScaled ? FormatScaled(n.i, n.scale, buf) : FormatInteger(n.i, buf);
      break;
    }
  }
  return AsciiToBstr(buf, len, out);
}

// The value property of an object (DISPID_VALUE), converted to `vt`.
HRESULT ConvertObject(const VARIANT* src, LCID lcid, USHORT flags, VARTYPE vt, VARIANT* out) {
  if ((flags & VARIANT_NOVALUEPROP) || !src->punkVal) return DISP_E_TYPEMISMATCH;
  IDispatch* disp = nullptr;
  if (src->vt == VT_DISPATCH) {
    disp = src->pdispVal;
    disp->AddRef();
  } else if (FAILED(src->punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))) ||
             !disp) {
    return DISP_E_TYPEMISMATCH;
  }
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT value;
  VariantInit(&value);
  HRESULT hr = disp->Invoke(DISPID_VALUE, IID_NULL, lcid, DISPATCH_PROPERTYGET, &none, &value,
                            nullptr, nullptr);
  disp->Release();
  if (FAILED(hr)) {
    VariantClear(&value);
    return DISP_E_TYPEMISMATCH;
  }
  // One level only: a value that is itself an object does not convert.
  const VARIANT* from = &value;
  VARIANT view;
  if ((value.vt & VT_BYREF) && SUCCEEDED(DereferenceView(&value, &view))) from = &view;
  if (from->vt & (VT_ARRAY | VT_BYREF)) {
    hr = DISP_E_TYPEMISMATCH;
  } else if (from->vt == vt) {
    hr = VariantCopy(out, from);
  } else {
    hr = ConvertValue(from, kBstrLength, lcid, flags | VARIANT_NOVALUEPROP, vt, out);
  }
  VariantClear(&value);
  return hr;
}

}  // namespace

namespace winplat::detail {

HRESULT ConvertValue(const VARIANT* src, size_t textLen, LCID lcid, USHORT flags, VARTYPE vt,
                     VARIANT* out) {
  const VARTYPE from = src->vt;
  if (from == vt) return VariantCopy(out, src);
  if (vt == VT_EMPTY || vt == VT_NULL) {
    out->vt = vt;
    return S_OK;
  }
  const bool object = from == VT_DISPATCH || from == VT_UNKNOWN;
  if (object && vt != VT_DISPATCH && vt != VT_UNKNOWN)
    return ConvertObject(src, lcid, flags, vt, out);
  if (from == VT_NULL || from == VT_ERROR) return DISP_E_TYPEMISMATCH;

  if (const IntegerRange* range = FindIntegerRange(vt)) {
    Num n;
    HRESULT hr = ReadNumber(src, textLen, &n);
    if (FAILED(hr)) return hr;
    if (IsSignChangeOnly(from, *range)) {
      StoreInteger(out, vt, n.i);  // the low bits of the width
      return S_OK;
    }
    return ToIntegerTarget(n, *range, out);
  }
  switch (vt) {
    case VT_R4:
    case VT_R8:
    case VT_DATE: {
      double d;
      if (vt == VT_DATE && from == VT_BSTR) {
        if (!ParseDate(src->bstrVal, TextLength(src, textLen), &d)) return DISP_E_TYPEMISMATCH;
      } else {
        Num n;
        HRESULT hr = ReadNumber(src, textLen, &n);
        if (FAILED(hr)) return hr;
        if (!ToDouble(n, &d)) return DISP_E_OVERFLOW;
      }
      if (vt == VT_R4) {
        if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max())
          return DISP_E_OVERFLOW;
        out->fltVal = static_cast<float>(d);
      } else if (vt == VT_DATE) {
        if (!(d >= -657434.0 && d < 2958466.0)) return DISP_E_OVERFLOW;
        out->date = d;
      } else {
        out->dblVal = d;
      }
      out->vt = vt;
      return S_OK;
    }
    case VT_CY: {
      Num n;
      HRESULT hr = ReadNumber(src, textLen, &n);
      if (FAILED(hr)) return hr;
      Int128 m;
      if (!ToScaled(n, 4, &m) || m < INT64_MIN || m > INT64_MAX) return DISP_E_OVERFLOW;
      out->vt = VT_CY;
      out->cyVal.int64 = static_cast<LONGLONG>(m);
      return S_OK;
    }
    case VT_DECIMAL: {
      Num n;
      HRESULT hr = ReadNumber(src, textLen, &n);
      return FAILED(hr) ? hr : ToDecimalTarget(n, out);
    }
    case VT_BOOL: {
      VARIANT_BOOL b;
      if (from == VT_BSTR) {
        HRESULT hr = TextToBool(src->bstrVal, TextLength(src, textLen), &b);
        if (FAILED(hr)) return hr;
      } else {
        Num n;
        HRESULT hr = ReadNumber(src, textLen, &n);
        if (FAILED(hr)) return hr;
        b = IsNonZero(n) ? VARIANT_TRUE : VARIANT_FALSE;
      }
      out->vt = VT_BOOL;
      out->boolVal = b;
      return S_OK;
    }
    case VT_BSTR:
      return ToText(src, flags, out);
    case VT_DISPATCH:
    case VT_UNKNOWN: {
      if (!object) return DISP_E_TYPEMISMATCH;
      out->vt = vt;
      out->punkVal = nullptr;
      if (!src->punkVal) return S_OK;
      const IID& iid = vt == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
      HRESULT hr = src->punkVal->QueryInterface(iid, reinterpret_cast<void**>(&out->punkVal));
      if (FAILED(hr)) {
        out->vt = VT_EMPTY;
        return hr;
      }
      return S_OK;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

}  // namespace winplat::detail

STDAPI VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid,
                           USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  if (!IsValidVariantType(pvarSrc->vt) || !IsValidVariantType(vt)) return DISP_E_BADVARTYPE;
  const VARIANT* from = pvarSrc;
  VARIANT view, inner;
  if (from->vt & VT_BYREF) {
    HRESULT hr = DereferenceView(from, &view);
    if (FAILED(hr)) return hr;
    from = &view;
    if (from->vt & VT_BYREF) {  // a VARIANT reference that holds a scalar reference
      hr = DereferenceView(from, &inner);
      if (FAILED(hr)) return hr;
      from = &inner;
    }
  }
  VARIANT result;
  VariantInit(&result);
  HRESULT hr;
  if (vt & (VT_ARRAY | VT_BYREF)) {
    hr = from->vt == vt ? VariantCopy(&result, from) : DISP_E_TYPEMISMATCH;
  } else if (from->vt & VT_ARRAY) {
    hr = DISP_E_TYPEMISMATCH;
  } else {
    hr = ConvertValue(from, kBstrLength, lcid, wFlags, vt, &result);
  }
  if (FAILED(hr)) return hr;
  // Clearing the destination may release the source itself (in-place conversion).
  return ReplaceVariant(pvargDest, &result);
}

STDAPI VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags,
                         VARTYPE vt) {
  return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}
