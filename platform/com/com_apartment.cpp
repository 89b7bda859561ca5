// Apartments: CoInitialize(Ex) and CoUninitialize count per thread; the first successful call
// fixes the thread's model. Threads in the multithreaded apartment are counted process-wide,
// since a thread that never initialized COM joins that apartment implicitly while it exists.
#include <atomic>

#include "com_runtime.h"

namespace {

std::atomic<int> g_mta_threads{0};

struct ThreadApartment {
  int count = 0;
  bool multithreaded = false;
  ~ThreadApartment() {
    // A thread that ends without balancing its calls leaves the apartment.
    if (count > 0 && multithreaded) g_mta_threads.fetch_sub(1);
  }
};

thread_local ThreadApartment t_apartment;

}  // namespace

namespace winplat::com {

bool ThreadCanUseCom() {
  return t_apartment.count > 0 || g_mta_threads.load() > 0;
}

}  // namespace winplat::com

STDAPI CoInitializeEx(LPVOID pvReserved, DWORD dwCoInit) {
  if (pvReserved != nullptr) return E_INVALIDARG;
  constexpr DWORD kKnown = COINIT_APARTMENTTHREADED | COINIT_MULTITHREADED |
                           COINIT_DISABLE_OLE1DDE | COINIT_SPEED_OVER_MEMORY;
  if ((dwCoInit & ~kKnown) != 0) return E_INVALIDARG;
  bool multithreaded = (dwCoInit & COINIT_APARTMENTTHREADED) == 0;
  ThreadApartment& a = t_apartment;
  if (a.count > 0) {
    if (a.multithreaded != multithreaded) return RPC_E_CHANGED_MODE;
    ++a.count;
    return S_FALSE;
  }
  a.count = 1;
  a.multithreaded = multithreaded;
  if (multithreaded) g_mta_threads.fetch_add(1);
  return S_OK;
}

STDAPI CoInitialize(LPVOID pvReserved) {
  return CoInitializeEx(pvReserved, COINIT_APARTMENTTHREADED);
}

STDAPI_(void) CoUninitialize(void) {
  ThreadApartment& a = t_apartment;
  if (a.count == 0) return;  // unbalanced call: ignored
  if (--a.count == 0 && a.multithreaded) g_mta_threads.fetch_sub(1);
}
