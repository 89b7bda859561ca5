// OutputDebugStringA/W: one process-wide sink. The silent case costs one relaxed load; the
// sink's state word says whether entries go to standard error and whether captures exist.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "debugapi.h"
#include "utf16_text.h"
#include "winplat/testing/debug_capture.h"

struct winplat::DebugCapture::State {
  mutable std::mutex mu;
  std::vector<std::string> entries;
};

namespace {

// State word: bit 0 set once the environment was read, bit 1 standard error, the bits above
// count the live captures.
constexpr uint32_t kInitialized = 1;
constexpr uint32_t kToStderr = 2;
constexpr uint32_t kCaptureUnit = 4;

std::atomic<uint32_t> g_state{0};

struct Captures {
  std::mutex mu;
  std::vector<winplat::DebugCapture::State*> live;
};

Captures& TheCaptures() {
  static Captures* c = new Captures;  // never destroyed: used until the process ends
  return *c;
}

uint32_t Initialize() {
  const char* v = std::getenv("WINPLAT_DEBUG_STDERR");
  uint32_t bits = kInitialized | ((v && std::strcmp(v, "1") == 0) ? kToStderr : 0);
  return g_state.fetch_or(bits, std::memory_order_relaxed) | bits;
}

void WriteAll(int fd, const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void Deliver(uint32_t state, std::string_view entry) {
  if (!(state & kInitialized)) state = Initialize();
  if (state & kToStderr) WriteAll(STDERR_FILENO, entry.data(), entry.size());
  if (state >= kCaptureUnit) {
    Captures& c = TheCaptures();
    std::lock_guard<std::mutex> lock(c.mu);
    for (auto* s : c.live) {
      std::lock_guard<std::mutex> l(s->mu);
      s->entries.emplace_back(entry);
    }
  }
}

}  // namespace

void WINAPI OutputDebugStringA(LPCSTR lpOutputString) {
  uint32_t state = g_state.load(std::memory_order_relaxed);
  if (state == kInitialized || !lpOutputString) return;
  Deliver(state, lpOutputString);
}

void WINAPI OutputDebugStringW(LPCWSTR lpOutputString) {
  uint32_t state = g_state.load(std::memory_order_relaxed);
  if (state == kInitialized || !lpOutputString) return;
  Deliver(state, winplat::text::Utf16ToUtf8(lpOutputString));
}

namespace winplat {

DebugCapture::DebugCapture() : state_(new State) {
  Captures& c = TheCaptures();
  std::lock_guard<std::mutex> lock(c.mu);
  c.live.push_back(state_);
  g_state.fetch_add(kCaptureUnit, std::memory_order_relaxed);
}

DebugCapture::~DebugCapture() {
  {
    Captures& c = TheCaptures();
    std::lock_guard<std::mutex> lock(c.mu);
    c.live.erase(std::find(c.live.begin(), c.live.end(), state_));
    g_state.fetch_sub(kCaptureUnit, std::memory_order_relaxed);
  }
  delete state_;
}

std::vector<std::string> DebugCapture::entries() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->entries;
}

void DebugCapture::clear() {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->entries.clear();
}

}  // namespace winplat
