#include "fuzz_variants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fuzz {
namespace {

constexpr VARTYPE kValueTypes[] = {VT_EMPTY, VT_NULL,  VT_I2,   VT_I4,   VT_R4,     VT_R8,  VT_CY,
                                   VT_DATE,  VT_ERROR, VT_BOOL, VT_I1,   VT_UI1,    VT_UI2, VT_UI4,
                                   VT_I8,    VT_UI8,   VT_INT,  VT_UINT, VT_DECIMAL};
// Element types of arrays whose data may hold any bytes.
constexpr VARTYPE kPlainElements[] = {VT_I2,    VT_I4,   VT_R4,  VT_R8,   VT_CY,     VT_DATE,
                                      VT_ERROR, VT_BOOL, VT_I1,  VT_UI1,  VT_UI2,    VT_UI4,
                                      VT_I8,    VT_UI8,  VT_INT, VT_UINT, VT_DECIMAL};
constexpr size_t kMaxText = 1 << 17;  // characters
constexpr int kMaxDepth = 3;

template <size_t N>
VARTYPE Pick(FuzzedDataProvider& in, const VARTYPE (&list)[N]) {
  return list[in.ConsumeIntegralInRange<size_t>(0, N - 1)];
}

void FillBytes(FuzzedDataProvider& in, void* p, size_t n) {
  std::string bytes = in.ConsumeBytesAsString(n);
  bytes.resize(n, '\0');
  std::memcpy(p, bytes.data(), n);
}

bool IsPlain(VARTYPE vt) {
  for (VARTYPE t : kPlainElements) {
    if (t == vt) return true;
  }
  return false;
}

}  // namespace

HRESULT NullDispatch::QueryInterface(REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IDispatch) {
    *ppv = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

HRESULT NullDispatch::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) return E_POINTER;
  *count = 0;
  return S_OK;
}

VariantBuilder::~VariantBuilder() {
  for (VARIANTARG& v : args_) VariantClear(&v);
  for (Ref& r : refs_) {
    switch (r.vt) {
      case VT_BSTR:
        SysFreeString(*reinterpret_cast<BSTR*>(r.bytes));
        break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (auto* u = *reinterpret_cast<IUnknown**>(r.bytes)) u->Release();
        break;
      case VT_VARIANT:
        VariantClear(reinterpret_cast<VARIANT*>(r.bytes));
        break;
      case VT_ARRAY:
        SafeArrayDestroy(*reinterpret_cast<SAFEARRAY**>(r.bytes));
        break;
      default:
        break;
    }
  }
  if (object_.refs != 0) {
    std::fprintf(stderr, "the callee kept %lu references on an argument object\n",
                 static_cast<unsigned long>(object_.refs));
    std::abort();
  }
}

BSTR VariantBuilder::Text() {
  switch (in_.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return nullptr;
    case 1: {  // an odd byte length: half a character at the end
      std::string bytes = in_.ConsumeRandomLengthString(kMaxText);
      return SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    case 2: {  // long: a repeated character, cheap to make from a few input bytes
      const size_t n = in_.ConsumeIntegralInRange<size_t>(0, kMaxText);
      std::u16string s(n, static_cast<char16_t>(in_.ConsumeIntegral<uint16_t>()));
      return SysAllocStringLen(s.data(), static_cast<UINT>(n));
    }
    default: {  // any UTF-16 units, NULs and lone surrogates included
      std::string bytes = in_.ConsumeRandomLengthString(kMaxText);
      std::u16string s(bytes.size() / 2, u'\0');
      std::memcpy(s.data(), bytes.data(), s.size() * 2);
      if (in_.ConsumeBool()) {  // mostly ASCII, which the controls' parsers look at
        for (char16_t& c : s) c &= 0x7f;
      }
      return SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    }
  }
}

void* VariantBuilder::Slot(VARTYPE vt) {
  Ref& r = refs_.emplace_back();
  r.vt = vt;
  std::memset(r.bytes, 0, sizeof r.bytes);
  return r.bytes;
}

SAFEARRAY* VariantBuilder::Array(int depth) {
  const int dims = in_.ConsumeIntegralInRange(0, 3);
  SAFEARRAYBOUND bounds[3] = {};
  ULONG total = 1;
  for (int i = 0; i < dims; ++i) {
    bounds[i].cElements = in_.ConsumeIntegralInRange<ULONG>(0, 8);
    bounds[i].lLbound =
        in_.ConsumeBool() ? in_.ConsumeIntegralInRange<LONG>(-2, 2) : in_.ConsumeIntegral<LONG>();
    total *= bounds[i].cElements;
  }
  if (in_.ConsumeIntegralInRange(0, 7) == 0) {
    // A descriptor a caller filled in by hand: any element size, no data.
    SAFEARRAY* psa = nullptr;
    if (dims == 0 || FAILED(SafeArrayAllocDescriptor(dims, &psa))) return nullptr;
    psa->cbElements = in_.ConsumeIntegralInRange<ULONG>(1, 16);
    for (int i = 0; i < dims; ++i) psa->rgsabound[i] = bounds[i];
    return psa;
  }
  const int kind = in_.ConsumeIntegralInRange(0, 3);
  const VARTYPE vt = kind == 0   ? VT_BSTR
                     : kind == 1 ? VT_VARIANT
                     : kind == 2 ? VT_DISPATCH
                                 : Pick(in_, kPlainElements);
  SAFEARRAY* psa = in_.ConsumeBool() || dims != 1
                       ? SafeArrayCreate(vt, static_cast<UINT>(dims), bounds)
                       : SafeArrayCreateVector(vt, bounds[0].lLbound, bounds[0].cElements);
  if (psa == nullptr) return nullptr;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(psa, &data))) return psa;
  for (ULONG i = 0; i < total && in_.remaining_bytes() > 0; ++i) {
    char* at = static_cast<char*>(data) + static_cast<size_t>(i) * psa->cbElements;
    if (IsPlain(vt)) {
      FillBytes(in_, at, psa->cbElements);
    } else if (vt == VT_BSTR) {
      *reinterpret_cast<BSTR*>(at) = Text();
    } else if (vt == VT_VARIANT) {
      *reinterpret_cast<VARIANT*>(at) = depth < kMaxDepth ? Any(depth + 1) : VARIANT{};
    } else if (in_.ConsumeBool()) {
      object_.AddRef();
      *reinterpret_cast<IDispatch**>(at) = &object_;
    }
  }
  SafeArrayUnaccessData(psa);
  return psa;
}

VARIANT VariantBuilder::Any(int depth) {
  VARIANT v;
  std::memset(&v, 0, sizeof v);  // VT_EMPTY, and a zero payload for any type code
  switch (in_.ConsumeIntegralInRange(0, 9)) {
    case 0:
    case 1:
    case 2: {
      const VARTYPE vt = Pick(in_, kValueTypes);
      FillBytes(in_, &v, sizeof v);
      v.vt = vt;  // after the bytes: a DECIMAL's first field shares the type's place
      break;
    }
    case 3:
    case 4:
      v.vt = VT_BSTR;
      v.bstrVal = Text();
      break;
    case 5:
      v.vt = in_.ConsumeBool() ? VT_DISPATCH : VT_UNKNOWN;
      if (in_.ConsumeBool()) {
        object_.AddRef();
        v.pdispVal = &object_;
      }
      break;
    case 6: {  // by reference
      const int kind = in_.ConsumeIntegralInRange(0, 5);
      VARTYPE vt = kind == 0   ? VT_BSTR
                   : kind == 1 ? VT_VARIANT
                   : kind == 2 ? VT_DISPATCH
                   : kind == 3 ? static_cast<VARTYPE>(VT_ARRAY | Pick(in_, kPlainElements))
                               : Pick(in_, kValueTypes);
      if (vt == VT_EMPTY || vt == VT_NULL) vt = VT_I4;
      void* slot = Slot(vt & VT_ARRAY ? VT_ARRAY : vt);
      if (vt == VT_BSTR) {
        *static_cast<BSTR*>(slot) = Text();
      } else if (vt == VT_VARIANT) {
        *static_cast<VARIANT*>(slot) = depth < kMaxDepth ? Any(depth + 1) : VARIANT{};
      } else if (vt == VT_DISPATCH) {
        if (in_.ConsumeBool()) {
          object_.AddRef();
          *static_cast<IDispatch**>(slot) = &object_;
        }
      } else if (vt & VT_ARRAY) {
        if (in_.ConsumeBool()) *static_cast<SAFEARRAY**>(slot) = Array(depth);
      } else {
        FillBytes(in_, slot, sizeof(DECIMAL));
      }
      v.vt = static_cast<VARTYPE>(vt | VT_BYREF);
      v.byref = slot;
      break;
    }
    case 7:
    case 8: {  // an array, sometimes declared as another plain element type
      SAFEARRAY* psa = Array(depth);
      VARTYPE elem = VT_I4;
      if (psa == nullptr || FAILED(SafeArrayGetVartype(psa, &elem)) || IsPlain(elem)) {
        elem = in_.ConsumeBool() ? elem : Pick(in_, kPlainElements);
      }
      if (psa != nullptr && !IsPlain(elem) && (psa->fFeatures & FADF_HAVEVARTYPE) == 0)
        elem = VT_UI1;
      v.vt = static_cast<VARTYPE>(VT_ARRAY | elem);
      v.parray = psa;
      break;
    }
    default:  // a type code of any value, with a zero payload
      v.vt = in_.ConsumeIntegral<VARTYPE>();
      break;
  }
  return v;
}

DISPPARAMS VariantBuilder::Params(DISPID put_id) {
  const size_t count = in_.ConsumeIntegralInRange<size_t>(0, 16);
  for (VARIANTARG& v : args_) VariantClear(&v);
  args_.clear();
  for (size_t i = 0; i < count; ++i) args_.push_back(Any());
  named_.clear();
  const size_t named = count == 0 ? 0 : in_.ConsumeIntegralInRange<size_t>(0, 2);
  for (size_t i = 0; i < named && i < count; ++i) {
    named_.push_back(in_.ConsumeBool() ? put_id : in_.ConsumeIntegral<DISPID>());
  }
  return DISPPARAMS{args_.empty() ? nullptr : args_.data(),
                    named_.empty() ? nullptr : named_.data(), static_cast<UINT>(args_.size()),
                    static_cast<UINT>(named_.size())};
}

// Clears what Invoke may have left in a result and an exception record.
static void ClearCallOutputs(VARIANT* result, EXCEPINFO* excep) {
  if (result != nullptr) VariantClear(result);
  if (excep != nullptr) {
    if (excep->pfnDeferredFillIn != nullptr) excep->pfnDeferredFillIn(excep);
    SysFreeString(excep->bstrSource);
    SysFreeString(excep->bstrDescription);
    SysFreeString(excep->bstrHelpFile);
    *excep = EXCEPINFO{};
  }
}

void InvokeFuzzed(IDispatch* target, DISPID dispid, FuzzedDataProvider& in, VariantBuilder& args) {
  const WORD flags = in.ConsumeIntegralInRange<WORD>(0, 15);
  DISPPARAMS params = args.Params(DISPID_PROPERTYPUT);
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO excep{};
  UINT arg_err = 0;
  const uint8_t outputs = in.ConsumeIntegral<uint8_t>();
  target->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                 outputs & 1 ? &result : nullptr, outputs & 2 ? &excep : nullptr,
                 outputs & 4 ? &arg_err : nullptr);
  ClearCallOutputs(&result, &excep);
}

}  // namespace fuzz
