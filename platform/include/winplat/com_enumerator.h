// An enumerator (IEnumConnections, IEnumConnectionPoints, or any IEnumXXX of the same shape)
// over its own copy of a list of items, made when it is created.
#pragma once
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "ocidl.h"
#include "winplat/com_object.h"

namespace winplat::com {

// What an enumerator's copy of an item holds: an interface pointer (null allowed) or
// CONNECTDATA's pUnk holds a reference, which each copy handed out by Next takes anew; any
// other item is a plain value.
template <class Item>
struct EnumItem {
  static void Hold(Item&) noexcept {}
  static void Drop(Item&) noexcept {}
};
template <class I>
requires std::is_base_of_v<IUnknown, I>
struct EnumItem<I*> {
  static void Hold(I* p) noexcept {
    if (p != nullptr) p->AddRef();
  }
  static void Drop(I* p) noexcept {
    if (p != nullptr) p->Release();
  }
};
template <>
struct EnumItem<CONNECTDATA> {
  static void Hold(const CONNECTDATA& d) noexcept {
    if (d.pUnk != nullptr) d.pUnk->AddRef();
  }
  static void Drop(const CONNECTDATA& d) noexcept {
    if (d.pUnk != nullptr) d.pUnk->Release();
  }
};

// Interface is the IEnumXXX, Item what its Next hands out.
template <class Interface, class Item>
class Enumerator final : public ComObject<Enumerator<Interface, Item>, HeapLifetime, Interface> {
 public:
  // Hands out in *out a new enumerator over items, standing at position; it holds its own
  // references. S_OK, E_POINTER for a null out, E_OUTOFMEMORY (*out null).
  static HRESULT Create(std::vector<Item> items, Interface** out, size_t position = 0) {
    if (out == nullptr) return E_POINTER;
    auto* e = new (std::nothrow) Enumerator(std::move(items), position);
    *out = e;
    return e != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  // The same over count items at items.
  static HRESULT Create(const Item* items, size_t count, Interface** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    try {
      return Create(std::vector<Item>(items, items + count), out);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

  ~Enumerator() {
    for (Item& item : items_) EnumItem<Item>::Drop(item);
  }

  // Copies up to celt items into rgelt: S_OK when celt were copied, else S_FALSE.
  // pceltFetched (the number copied) may be null only when celt is 1.
  STDMETHODIMP Next(ULONG celt, Item* rgelt, ULONG* pceltFetched) override {
    if (rgelt == nullptr || (celt != 1 && pceltFetched == nullptr)) return E_POINTER;
    ULONG n = 0;
    for (; n < celt && position_ < items_.size(); ++n, ++position_) {
      rgelt[n] = items_[position_];
      EnumItem<Item>::Hold(rgelt[n]);
    }
    if (pceltFetched != nullptr) *pceltFetched = n;
    return n == celt ? S_OK : S_FALSE;
  }
  // Skipping past the end stops at the end with S_FALSE.
  STDMETHODIMP Skip(ULONG celt) override {
    if (celt > items_.size() - position_) {
      position_ = items_.size();
      return S_FALSE;
    }
    position_ += celt;
    return S_OK;
  }
  STDMETHODIMP Reset() override {
    position_ = 0;
    return S_OK;
  }
  // A new enumerator over the same items at the same position, moving on its own.
  STDMETHODIMP Clone(Interface** ppEnum) override {
    if (ppEnum == nullptr) return E_POINTER;
    *ppEnum = nullptr;
    try {
      return Create(items_, ppEnum, position_);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
  }

 private:
  Enumerator(std::vector<Item> items, size_t position) noexcept
      : items_(std::move(items)), position_(position < items_.size() ? position : items_.size()) {
    for (Item& item : items_) EnumItem<Item>::Hold(item);
  }

  std::vector<Item> items_;
  size_t position_;
};

}  // namespace winplat::com
