// Out-arguments the host hands the control by reference.
#pragma once

namespace brellix {

// Stores into an out-argument the caller gave: a null one receives nothing, so that a host
// passing no variable gets a defined outcome instead of a fault. The value narrows to the
// out-argument's width (its low bits) and a one-byte value is zero-extended.
template <class T, class V>
inline void StoreOut(T* out, V value) {
  if (out) *out = static_cast<T>(value);
}

}  // namespace brellix
