// Thread message queues: posted messages in arrival order, messages sent from other threads,
// the quit flag. A queue is made on a thread's first call that needs one and recycled when
// the thread ends; queues are never freed, so a stale pointer to one is always safe to lock.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <vector>

#include "winuser.h"

namespace winplat::user {

// A first-in first-out ring that grows by doubling and never shrinks, so a steady stream of
// messages allocates nothing.
template <class T>
class Ring {
 public:
  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  T& at(size_t i) { return buf_[(head_ + i) & (buf_.size() - 1)]; }
  T& front() { return at(0); }
  void push_back(const T& v) {
    if (count_ == buf_.size()) Grow();
    buf_[(head_ + count_) & (buf_.size() - 1)] = v;
    ++count_;
  }
  void pop_front() {
    head_ = (head_ + 1) & (buf_.size() - 1);
    --count_;
  }
  void erase(size_t i) {
    if (i == 0) return pop_front();
    for (size_t j = i; j + 1 < count_; ++j) at(j) = at(j + 1);
    --count_;
  }
  void clear() { head_ = count_ = 0; }

 private:
  void Grow() {
    std::vector<T> bigger(buf_.empty() ? 64 : buf_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = at(i);
    buf_.swap(bigger);
    head_ = 0;
  }
  std::vector<T> buf_;
  size_t head_ = 0;
  size_t count_ = 0;
};

struct Queue;

// A message sent from another thread; lives on the sender's stack until done.
struct SentMessage {
  MSG msg;
  LRESULT result;
  bool done;
  Queue* reply_to;
};

struct Queue {
  std::mutex mu;
  std::condition_variable cv;  // only the owner thread waits on it
  Ring<MSG> posted;
  Ring<SentMessage*> sent;
  DWORD thread_id = 0;
  bool alive = false;
  bool waiting = false;  // the owner waits on cv
  bool wake = false;     // something arrived since the owner last looked
  bool quit = false;
  int quit_code = 0;
};

// The calling thread's queue, made on first use.
Queue* CurrentQueue();
// The queue of a thread, or null; the caller then locks it and checks thread_id and alive.
Queue* QueueOfThread(DWORD thread_id);
// Removes the window's posted messages from its queue (the window was destroyed).
void DropWindowMessages(Queue* q, HWND hwnd);
// Runs a message sent from another thread on this thread and wakes its sender.
void DeliverSent(SentMessage* s);

}  // namespace winplat::user
