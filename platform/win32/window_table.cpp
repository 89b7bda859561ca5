// The window table: handle value = generation << 16 | index, both nonzero and below 2^31, so
// a handle prints whole with "0x%x". Entries live in chunks that are never freed. A freed
// entry is reused only after many others (first in, first out) and with its generation
// advanced, so a stale handle does not name a new window.
#include <deque>

#include "window_internal.h"

namespace winplat::user {
namespace {

constexpr uint32_t kChunkSize = 256;
constexpr uint32_t kChunks = 256;  // indexes 1..65535
constexpr size_t kReuseAfter = 1024;
constexpr uint16_t kMaxGeneration = 0x7FFF;

std::atomic<Window*> g_chunks[kChunks];

struct TableState {
  std::mutex mu;
  std::deque<uint16_t> free;  // released indexes, oldest first
  uint32_t next_index = 1;    // first index never used
};

TableState& State() {
  static TableState* s = new TableState;  // never destroyed: windows outlive static objects
  return *s;
}

Window* Entry(uint32_t index) {
  Window* chunk = g_chunks[index / kChunkSize].load(std::memory_order_acquire);
  return chunk ? &chunk[index % kChunkSize] : nullptr;
}

}  // namespace

std::mutex& TableMutex() {
  return State().mu;
}

Window* Find(HWND hwnd) {
  uintptr_t v = reinterpret_cast<uintptr_t>(hwnd);
  if (v > 0x7FFFFFFF) return nullptr;
  uint32_t index = static_cast<uint32_t>(v & 0xFFFF);
  if (index == 0 || (v >> 16) == 0) return nullptr;
  Window* w = Entry(index);
  if (!w || w->handle.load(std::memory_order_acquire) != v) return nullptr;
  return w;
}

Window* AllocateLocked() {
  TableState& s = State();
  uint32_t index;
  if (s.free.size() >= kReuseAfter || (s.next_index >= kChunks * kChunkSize && !s.free.empty())) {
    index = s.free.front();
    s.free.pop_front();
  } else if (s.next_index < kChunks * kChunkSize) {
    index = s.next_index++;
    auto& chunk = g_chunks[index / kChunkSize];
    if (!chunk.load(std::memory_order_relaxed)) {
      Window* fresh = new Window[kChunkSize];
      for (uint32_t i = 0; i < kChunkSize; ++i)
        fresh[i].index = static_cast<uint16_t>(index / kChunkSize * kChunkSize + i);
      chunk.store(fresh, std::memory_order_release);
    }
  } else {
    return nullptr;
  }
  Window* w = Entry(index);
  w->generation = static_cast<uint16_t>(w->generation % kMaxGeneration + 1);
  return w;
}

void ReleaseLocked(Window* w) {
  w->queue.store(nullptr, std::memory_order_relaxed);
  w->proc.store(nullptr, std::memory_order_relaxed);
  w->thread_id.store(0, std::memory_order_relaxed);
  w->cls = nullptr;
  w->parent = nullptr;
  w->extra.clear();
  w->extra.shrink_to_fit();
  State().free.push_back(w->index);
}

void ForEachLocked(void (*f)(Window&, void*), void* context) {
  uint32_t end = State().next_index;
  for (uint32_t i = 1; i < end; ++i) {
    Window* w = Entry(i);
    if (w && w->handle.load(std::memory_order_relaxed) != 0) f(*w, context);
  }
}

}  // namespace winplat::user
