// Making, finding and retiring thread message queues.
#include "message_queue.h"

#include <unordered_map>

#include "processthreadsapi.h"
#include "window_internal.h"

namespace winplat::user {
namespace {

struct Threads {
  std::mutex mu;
  std::unordered_map<DWORD, Queue*> by_thread;
  std::vector<Queue*> pool;  // queues of ended threads, for reuse
};

Threads& TheThreads() {
  static Threads* t = new Threads;  // never destroyed: queues outlive static objects
  return *t;
}

thread_local Queue* t_queue = nullptr;

void Reply(SentMessage* s, LRESULT result) {
  Queue* to = s->reply_to;
  std::lock_guard<std::mutex> lock(to->mu);
  s->result = result;
  s->done = true;  // s may vanish once the lock is released
  to->cv.notify_one();
}

void Retire(Queue* q) {
  DWORD tid = q->thread_id;
  AbandonThreadWindows(tid);
  Threads& t = TheThreads();
  {
    std::lock_guard<std::mutex> lock(t.mu);
    t.by_thread.erase(tid);
  }
  std::vector<SentMessage*> pending;
  {
    std::lock_guard<std::mutex> lock(q->mu);
    q->alive = false;
    while (!q->sent.empty()) {
      pending.push_back(q->sent.front());
      q->sent.pop_front();
    }
    q->posted.clear();
    q->quit = false;
    q->wake = false;
  }
  for (SentMessage* s : pending) Reply(s, 0);
  t_queue = nullptr;
  std::lock_guard<std::mutex> lock(t.mu);
  t.pool.push_back(q);
}

struct Holder {
  Queue* q = nullptr;
  ~Holder() {
    if (q) Retire(q);
  }
};

Queue* MakeQueue() {
  static thread_local Holder holder;
  Threads& t = TheThreads();
  DWORD tid = GetCurrentThreadId();
  Queue* q;
  {
    std::lock_guard<std::mutex> lock(t.mu);
    if (t.pool.empty()) {
      q = new Queue;
    } else {
      q = t.pool.back();
      t.pool.pop_back();
    }
    {
      std::lock_guard<std::mutex> ql(q->mu);
      q->thread_id = tid;
      q->alive = true;
    }
    t.by_thread[tid] = q;
  }
  holder.q = q;
  t_queue = q;
  return q;
}

}  // namespace

Queue* CurrentQueue() {
  return t_queue ? t_queue : MakeQueue();
}

Queue* QueueOfThread(DWORD thread_id) {
  Threads& t = TheThreads();
  std::lock_guard<std::mutex> lock(t.mu);
  auto it = t.by_thread.find(thread_id);
  return it == t.by_thread.end() ? nullptr : it->second;
}

void DropWindowMessages(Queue* q, HWND hwnd) {
  if (!q) return;
  std::lock_guard<std::mutex> lock(q->mu);
  for (size_t i = 0; i < q->posted.size();) {
    if (q->posted.at(i).hwnd == hwnd)
      q->posted.erase(i);
    else
      ++i;
  }
}

void DeliverSent(SentMessage* s) {
  LRESULT result = 0;
  Window* w = Find(s->msg.hwnd);
  if (w && w->thread_id.load(std::memory_order_relaxed) == GetCurrentThreadId())
    result = w->proc.load(std::memory_order_relaxed)(s->msg.hwnd, s->msg.message, s->msg.wParam,
                                                     s->msg.lParam);
  Reply(s, result);
}

}  // namespace winplat::user
