// The IUnknown of the platform's and the frameworks' own COM objects: QueryInterface over the
// list of interfaces an object implements, and a reference count that follows the lifetime
// rule the object names.
//
//   class Thing final : public winplat::com::ComObject<Thing, HeapLifetime, IFoo, IBar> { ... };
//
// IUnknown is the first listed interface; each listed interface is answered as itself.
#pragma once
#include <atomic>
#include <type_traits>

#include "unknwn.h"

namespace winplat::com {

// Lifetime rules of an object's reference count.

// A heap object: a thread-safe count that starts at 1; the last Release runs the object's
// OnFinalRelease(), which deletes it unless the object declares its own (public) one.
struct HeapLifetime {};
// An object that lives as long as the process (a static): AddRef and Release count nothing
// and answer fixed values.
template <ULONG AddRefResult, ULONG ReleaseResult>
struct StaticLifetime {
  static constexpr ULONG kAddRef = AddRefResult;
  static constexpr ULONG kRelease = ReleaseResult;
};
// An object that its owner keeps (a local of a frame, a member): a thread-safe count that
// starts at 0 and never deletes the object.
struct OwnedLifetime {};
// A part of another object that shares its count: AddRef and Release go to the object's
// (public) OwnerAddRef() and OwnerRelease().
struct ForwardedLifetime {};

// Answers riid from self's interfaces First, Rest...: IUnknown as First, each listed interface
// as itself, AddRef'd through the answered pointer. E_POINTER for a null ppv; E_NOINTERFACE
// with *ppv null for any other IID.
template <class First, class... Rest, class Self>
HRESULT QueryInterfaceOf(Self* self, REFIID riid, void** ppv) {
  if (ppv == nullptr) return E_POINTER;
  IUnknown* found = nullptr;
  auto as = [&](auto* itf) {
    if (!IsEqualIID(riid, __uuidof(std::remove_pointer_t<decltype(itf)>))) return false;
    found = itf;
    return true;
  };
  if (IsEqualIID(riid, IID_IUnknown)) {
    found = static_cast<First*>(self);
  } else {
    (void)(as(static_cast<First*>(self)) || (as(static_cast<Rest*>(self)) || ...));
  }
  // Every interface starts with IUnknown, so the IUnknown pointer is the interface pointer.
  *ppv = found;
  if (found == nullptr) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

namespace internal {

template <class Lifetime>
struct CountOf {
  struct None {};
  using Type = None;
};
template <>
struct CountOf<HeapLifetime> {
  struct Type {
    std::atomic<ULONG> refs{1};
  };
};
template <>
struct CountOf<OwnedLifetime> {
  struct Type {
    std::atomic<ULONG> refs{0};
  };
};

template <class Lifetime>
inline constexpr bool kIsStatic = false;
template <ULONG A, ULONG R>
inline constexpr bool kIsStatic<StaticLifetime<A, R>> = true;

}  // namespace internal

// The base of a COM object of class Derived implementing First, Rest... with the lifetime
// rule Lifetime (above).
template <class Derived, class Lifetime, class First, class... Rest>
class ComObject : public First, public Rest... {
  static constexpr bool kCounted =
      std::is_same_v<Lifetime, HeapLifetime> || std::is_same_v<Lifetime, OwnedLifetime>;
  static_assert(kCounted || internal::kIsStatic<Lifetime> ||
                    std::is_same_v<Lifetime, ForwardedLifetime>,
                "unknown lifetime rule");

 public:
  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    return QueryInterfaceOf<First, Rest...>(this, riid, ppv);
  }
  STDMETHODIMP_(ULONG) AddRef() override {
    if constexpr (kCounted) {
      return count_.refs.fetch_add(1, std::memory_order_relaxed) + 1;
    } else if constexpr (internal::kIsStatic<Lifetime>) {
      return Lifetime::kAddRef;
    } else {
      return static_cast<Derived*>(this)->OwnerAddRef();
    }
  }
  STDMETHODIMP_(ULONG) Release() override {
    if constexpr (kCounted) {
      const ULONG left = count_.refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
      if constexpr (std::is_same_v<Lifetime, HeapLifetime>) {
        if (left == 0) static_cast<Derived*>(this)->OnFinalRelease();
      }
      return left;
    } else if constexpr (internal::kIsStatic<Lifetime>) {
      return Lifetime::kRelease;
    } else {
      return static_cast<Derived*>(this)->OwnerRelease();
    }
  }

  // Takes a reference unless the count has already reached zero: how a cache that holds no
  // reference of its own hands out an object that may be on its way out.
  bool TryAddRef() requires std::is_same_v<Lifetime, HeapLifetime> {
    ULONG n = count_.refs.load(std::memory_order_relaxed);
    while (n != 0)
      if (count_.refs.compare_exchange_weak(n, n + 1, std::memory_order_relaxed)) return true;
    return false;
  }

 protected:
  ComObject() = default;
  ~ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  // The last Release of a heap object.
  void OnFinalRelease() requires std::is_same_v<Lifetime, HeapLifetime> {
    static_assert(std::is_final_v<Derived> || std::has_virtual_destructor_v<Derived>,
                  "deleting through Derived must destroy the whole object");
    delete static_cast<Derived*>(this);
  }

 private:
  [[no_unique_address]] typename internal::CountOf<Lifetime>::Type count_;
};

}  // namespace winplat::com
