// Type libraries as data. A module declares its type library as one constant object in its
// own sources and serves it as its TYPELIB resource (winplat/resources.h: data = &the
// TypeLibData, size = sizeof(TypeLibData)); LoadTypeLib serves ITypeLib and ITypeInfo over
// it. The lists are brace lists in place, one line per member where it fits:
//
//   inline constexpr winplat::TypeLibData kMyLib = {
//       winplat::kTypeLibFormat, LIBID_MyLib, 1, 0, 0x409, u"MyLib", u"My 1.0 Type Library", 0,
//       {
//           {TKIND_DISPATCH, &IID_IMyCtl, u"IMyCtl", nullptr,
//            TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION, &IID_IDispatch,
//            {
//                {1, u"TempPath", INVOKE_PROPERTYGET, VT_HRESULT,
//                 {{u"pVal", VT_BSTR | VT_BYREF, PARAMFLAG_FOUT | PARAMFLAG_FRETVAL}}, nullptr,
//                 0, 7, &winplat::Thunk<&IMyCtl::get_TempPath>},
//                {2, u"Send", INVOKE_FUNC, VT_HRESULT, {{u"strFile", VT_BSTR, PARAMFLAG_FIN}},
//                 nullptr, 0, 8, &winplat::Thunk<&IMyCtl::Send>},
//            }},
//           {TKIND_DISPATCH, &DIID__DMyEvents, u"_DMyEvents", u"Event interface", 0,
//            &IID_IDispatch,
//            {
//                {1, u"Done", INVOKE_FUNC, VT_EMPTY, {{u"ID", VT_I4 | VT_BYREF, PARAMFLAG_FIN}}},
//            }},
//           {TKIND_COCLASS, &CLSID_MyCtl, u"MyCtl", nullptr, TYPEFLAG_FCANCREATE, nullptr, {},
//            {{&IID_IMyCtl, IMPLTYPEFLAG_FDEFAULT},
//             {&DIID__DMyEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}},
//       }};
//
// (tests/fixtures/calc_type_library/calc_type_library.h is a complete example.)
//
// Rules the loader checks (a library that breaks one fails to load with TYPE_E_INVDATAREAD):
// - Parameter types are VARTYPEs: VT_I2, VT_I4, VT_BSTR, VT_BOOL, VT_VARIANT, ... by value, or
//   with VT_BYREF for pointers ([out], [in, out], [out, retval], VARIANT*).
// - A dual interface (TYPEFLAG_FDUAL) is declared once, as TKIND_DISPATCH with base
//   IID_IDispatch; its members give their vtable slot (7 is the first after IDispatch), result
//   VT_HRESULT, at most one [out, retval] parameter, the last one, and an invoke thunk whose
//   C++ parameters match the declared ones. The library serves both of its halves: the
//   dispatch description and, through GetRefTypeOfImplType(-1), the vtable description.
// - A TKIND_INTERFACE type is a vtable interface with the same member rules.
// - A dispatch-only interface (TKIND_DISPATCH without FDUAL) gives its members' automation
//   result type (VT_EMPTY or VT_VOID for none), slot -1 and no thunk; ITypeInfo::Invoke on it
//   forwards to the object's IDispatch::Invoke.
// - A coclass lists its interfaces with IMPLTYPEFLAG_* flags; each names a type of this
//   library (or IID_IDispatch / IID_IUnknown).
// - Dispids of one type are unique per invoke kind (a property's get and put share one).
#pragma once
#include <initializer_list>
#include <type_traits>
#include <utility>
#include "../oaidl.h"

namespace winplat {

// Tag and version of this format; the first field of every TypeLibData.
inline constexpr uint32_t kTypeLibFormat = 0x544C4231;  // "TLB1"

struct TypeLibParam {
  const char16_t* name;
  VARTYPE vt;    // VT_* , | VT_BYREF for pointers
  USHORT flags;  // PARAMFLAG_*
};

// Calls one member of a vtable interface. args holds one VARIANT per declared parameter, in
// declaration order, each already of the declared type: by-value types in their union member,
// VT_BYREF types as the pointer in byref (for [out, retval], a pointer to the result slot).
struct MemberThunk {
  HRESULT (*call)(void* instance, VARIANTARG* args);
  const VARTYPE* types;  // the C++ parameter types as VARTYPEs, for the loader's check
  uint16_t count;
};

struct TypeLibFunc {
  MEMBERID memid;
  const char16_t* name;
  INVOKEKIND invkind;
  VARTYPE result;  // VT_HRESULT for vtable members; the automation result type otherwise
  std::initializer_list<TypeLibParam> params;
  const char16_t* help = nullptr;
  WORD flags = 0;          // FUNCFLAG_*
  SHORT vtable_slot = -1;  // vtable members: index in the vtable (IUnknown's are 0 to 2)
  const MemberThunk* thunk = nullptr;
};

struct TypeLibImpl {
  const GUID* iid;  // an interface of this library, IID_IDispatch or IID_IUnknown
  INT flags;        // IMPLTYPEFLAG_*
};

struct TypeLibType {
  TYPEKIND kind;  // TKIND_DISPATCH, TKIND_INTERFACE or TKIND_COCLASS
  const GUID* guid;
  const char16_t* name;
  const char16_t* help = nullptr;
  WORD flags = 0;              // TYPEFLAG_*
  const GUID* base = nullptr;  // interfaces: IID_IDispatch, IID_IUnknown or one of this library
  std::initializer_list<TypeLibFunc> funcs = {};
  std::initializer_list<TypeLibImpl> impls = {};  // coclasses
};

struct TypeLibData {
  uint32_t format;  // kTypeLibFormat
  GUID libid;
  WORD major;
  WORD minor;
  LCID lcid;
  const char16_t* name;
  const char16_t* help = nullptr;
  WORD flags = 0;  // LIBFLAG_*
  std::initializer_list<TypeLibType> types = {};
};

// Serves a library declared in this process (no module): the ITypeLib of LoadTypeLib over the
// same data. Loading one data object twice gives the same library object.
extern "C" WINPLAT_EXPORT HRESULT WinplatCreateTypeLib(const TypeLibData* data, ITypeLib** out);

// ---- Invoke thunks -------------------------------------------------------------------

namespace typelib_detail {

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
constexpr bool IsInterfacePointer() {
  if constexpr (std::is_pointer_v<T>) {
    using P = std::remove_cv_t<std::remove_pointer_t<T>>;
    return std::is_class_v<P> && std::is_base_of_v<IUnknown, P>;
  } else {
    return false;
  }
}

// The VARTYPE whose VARIANT storage carries a C++ parameter type. Types that share storage
// (VT_BOOL and VT_I2, VT_INT and VT_I4, ...) map to one code; the loader compares storage.
template <class T>
constexpr VARTYPE VtOf() {
  if constexpr (std::is_same_v<T, BSTR>) {
    return VT_BSTR;
  } else if constexpr (std::is_same_v<T, VARIANT>) {
    return VT_VARIANT;
  } else if constexpr (std::is_same_v<T, IDispatch*>) {
    return VT_DISPATCH;
  } else if constexpr (IsInterfacePointer<T>()) {
    return VT_UNKNOWN;
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<VARTYPE>(VtOf<std::remove_pointer_t<T>>() | VT_BYREF);
  } else if constexpr (std::is_same_v<T, SHORT>) {
    return VT_I2;
  } else if constexpr (std::is_same_v<T, LONG>) {
    return VT_I4;
  } else if constexpr (std::is_same_v<T, LONGLONG>) {
    return VT_I8;
  } else if constexpr (std::is_same_v<T, BYTE>) {
    return VT_UI1;
  } else if constexpr (std::is_same_v<T, CHAR>) {
    return VT_I1;
  } else if constexpr (std::is_same_v<T, USHORT>) {
    return VT_UI2;
  } else if constexpr (std::is_same_v<T, ULONG>) {
    return VT_UI4;
  } else if constexpr (std::is_same_v<T, ULONGLONG>) {
    return VT_UI8;
  } else if constexpr (std::is_same_v<T, FLOAT>) {
    return VT_R4;
  } else if constexpr (std::is_same_v<T, double>) {
    return VT_R8;
  } else if constexpr (std::is_same_v<T, CY>) {
    return VT_CY;
  } else if constexpr (std::is_same_v<T, DECIMAL>) {
    return VT_DECIMAL;
  } else {
    static_assert(kAlwaysFalse<T>, "parameter type has no automation storage");
    return VT_EMPTY;
  }
}

template <class T>
T FromArg(VARIANTARG& v) {
  if constexpr (std::is_same_v<T, BSTR>) {
    return v.bstrVal;
  } else if constexpr (std::is_same_v<T, VARIANT>) {
    return v;
  } else if constexpr (IsInterfacePointer<T>()) {
    return static_cast<T>(v.punkVal);
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<T>(v.byref);
  } else if constexpr (std::is_same_v<T, SHORT>) {
    return v.iVal;
  } else if constexpr (std::is_same_v<T, LONG>) {
    return v.lVal;
  } else if constexpr (std::is_same_v<T, LONGLONG>) {
    return v.llVal;
  } else if constexpr (std::is_same_v<T, BYTE>) {
    return v.bVal;
  } else if constexpr (std::is_same_v<T, CHAR>) {
    return v.cVal;
  } else if constexpr (std::is_same_v<T, USHORT>) {
    return v.uiVal;
  } else if constexpr (std::is_same_v<T, ULONG>) {
    return v.ulVal;
  } else if constexpr (std::is_same_v<T, ULONGLONG>) {
    return v.ullVal;
  } else if constexpr (std::is_same_v<T, FLOAT>) {
    return v.fltVal;
  } else if constexpr (std::is_same_v<T, double>) {
    return v.dblVal;
  } else if constexpr (std::is_same_v<T, CY>) {
    return v.cyVal;
  } else if constexpr (std::is_same_v<T, DECIMAL>) {
    return v.decVal;
  } else {
    static_assert(kAlwaysFalse<T>, "parameter type has no automation storage");
  }
}

template <auto F>
struct ThunkOf;

template <class C, class... A, HRESULT (STDMETHODCALLTYPE C::*F)(A...)>
struct ThunkOf<F> {
  static constexpr VARTYPE kTypes[sizeof...(A) + 1] = {VtOf<std::remove_cv_t<A>>()..., VT_EMPTY};

  static HRESULT Call(void* instance, VARIANTARG* args) {
    return Invoke(static_cast<C*>(instance), args, std::index_sequence_for<A...>{});
  }

  template <size_t... I>
  static HRESULT Invoke(C* self, [[maybe_unused]] VARIANTARG* args, std::index_sequence<I...>) {
    return (self->*F)(FromArg<std::remove_cv_t<A>>(args[I])...);
  }

  static constexpr MemberThunk kThunk = {&Call, kTypes, static_cast<uint16_t>(sizeof...(A))};
};

}  // namespace typelib_detail

// The invoke thunk of a vtable member: Thunk<&IMyCtl::Send> calls Send on the interface
// pointer with arguments unpacked from their VARIANTs by parameter type.
template <auto F>
inline constexpr const MemberThunk& Thunk = typelib_detail::ThunkOf<F>::kThunk;

}  // namespace winplat
