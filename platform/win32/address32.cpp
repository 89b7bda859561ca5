// The failure path of the 32-bit address helper.
#include "winplat/address32.h"

#include <cstdio>
#include <cstdlib>

namespace winplat {

void Address32Overflow(const void* p) {
  std::fprintf(stderr, "winplat: pointer %p does not fit a 32-bit address\n", p);
  std::abort();
}

}  // namespace winplat
