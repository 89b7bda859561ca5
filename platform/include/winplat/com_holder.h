// The owning wrapper behind the frameworks' value wrappers (CComBSTR, CComVariant, CComPtr,
// COleVariant): one small template, instantiated once per resource kind.
//
// A Traits class names the resource:
//   using Storage = ...;    // a struct whose only member is the raw value (the wrapper's base)
//   using Raw = ...;        // the raw value type
//   static Raw& Value(Storage&) noexcept;
//   static void Init(Raw&) noexcept;     // makes the value empty without releasing it
//   static void Free(Raw&) noexcept;     // releases what the value owns and makes it empty
// The wrapper derives from Storage, so it is exactly the size of the raw value and keeps the
// member names the frameworks use (m_str, p, or the VARIANT fields themselves).
#pragma once
#include <utility>

#include "oleauto.h"

namespace winplat {

template <class Traits>
class Holder : public Traits::Storage {
 public:
  using Raw = typename Traits::Raw;

  Holder() noexcept { Traits::Init(raw()); }
  // Takes ownership of `value`.
  explicit Holder(Raw value) noexcept { raw() = value; }
  ~Holder() { Traits::Free(raw()); }

  Holder(Holder&& other) noexcept {
    Traits::Init(raw());
    swap(other);
  }
  Holder& operator=(Holder&& other) noexcept {
    if (this != &other) {
      reset();
      swap(other);
    }
    return *this;
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;

  Raw& raw() noexcept { return Traits::Value(*this); }
  const Raw& raw() const noexcept { return Traits::Value(const_cast<Holder&>(*this)); }

  // Releases the value; the holder is empty afterwards.
  void reset() noexcept { Traits::Free(raw()); }
  // Releases the value and takes ownership of `value`.
  void adopt(Raw value) noexcept {
    Traits::Free(raw());
    raw() = value;
  }
  // Gives up ownership: the caller owns the returned value, the holder is empty.
  Raw take() noexcept {
    Raw value = raw();
    Traits::Init(raw());
    return value;
  }
  // For out-arguments: releases the value and returns where the callee writes the new one.
  Raw* receive() noexcept {
    Traits::Free(raw());
    return &raw();
  }
  void swap(Holder& other) noexcept { std::swap(raw(), other.raw()); }
};

struct BstrStorage {
  BSTR m_str;
};
struct BstrTraits {
  using Storage = BstrStorage;
  using Raw = BSTR;
  static Raw& Value(Storage& s) noexcept { return s.m_str; }
  static void Init(Raw& v) noexcept { v = nullptr; }
  static void Free(Raw& v) noexcept {
    BSTR old = v;
    v = nullptr;
    SysFreeString(old);
  }
};

struct VariantTraits {
  using Storage = tagVARIANT;
  using Raw = VARIANT;
  static Raw& Value(Storage& s) noexcept { return s; }
  static void Init(Raw& v) noexcept { VariantInit(&v); }
  // A variant holding a locked array cannot be cleared; it is left as it is.
  static void Free(Raw& v) noexcept { VariantClear(&v); }
};

template <class T>
struct InterfaceStorage {
  T* p;
};
template <class T>
struct InterfaceTraits {
  using Storage = InterfaceStorage<T>;
  using Raw = T*;
  static Raw& Value(Storage& s) noexcept { return s.p; }
  static void Init(Raw& v) noexcept { v = nullptr; }
  // Clears the pointer before releasing, so that a re-entrant call sees it empty.
  static void Free(Raw& v) noexcept {
    T* old = v;
    v = nullptr;
    if (old) old->Release();
  }
};

static_assert(sizeof(Holder<BstrTraits>) == sizeof(BSTR));
static_assert(sizeof(Holder<VariantTraits>) == sizeof(VARIANT));
static_assert(sizeof(Holder<InterfaceTraits<IUnknown>>) == sizeof(IUnknown*));

}  // namespace winplat
