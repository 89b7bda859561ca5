// Posting, sending and retrieving messages, and dispatching them to window procedures.
#include "errhandlingapi.h"
#include "message_queue.h"
#include "processthreadsapi.h"
#include "window_internal.h"
#include "winbase.h"

namespace winplat::user {
namespace {

const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<intptr_t>(-1));

MSG Make(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  MSG m{};
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wparam;
  m.lParam = lparam;
  m.time = GetTickCount();
  return m;
}

// thread_id 0: any live owner (a window's queue); else the queue must still be that thread's.
BOOL Post(Queue* q, const MSG& m, DWORD thread_id) {
  std::unique_lock<std::mutex> lock(q->mu);
  if (!q->alive || (thread_id && q->thread_id != thread_id)) {
    SetLastError(m.hwnd ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  q->posted.push_back(m);
  q->wake = true;
  bool notify = q->waiting;
  lock.unlock();
  if (notify) q->cv.notify_one();
  return TRUE;
}

BOOL PostToWindow(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (!hwnd) return Post(CurrentQueue(), Make(nullptr, msg, wparam, lparam), 0);
  Window* w = Find(hwnd);
  Queue* q = w ? w->queue.load(std::memory_order_acquire) : nullptr;
  if (!q) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return Post(q, Make(hwnd, msg, wparam, lparam), 0);
}

BOOL PostToThread(DWORD thread_id, UINT msg, WPARAM wparam, LPARAM lparam) {
  Queue* q = QueueOfThread(thread_id);
  if (!q) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return Post(q, Make(nullptr, msg, wparam, lparam), thread_id);
}

LRESULT Send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = Find(hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (w->thread_id.load(std::memory_order_relaxed) == GetCurrentThreadId())
    return w->proc.load(std::memory_order_relaxed)(hwnd, msg, wparam, lparam);
  Queue* target = w->queue.load(std::memory_order_acquire);
  Queue* self = CurrentQueue();
  if (!target) return 0;
  SentMessage s{Make(hwnd, msg, wparam, lparam), 0, false, self};
  {
    std::unique_lock<std::mutex> lock(target->mu);
    if (!target->alive) return 0;
    target->sent.push_back(&s);
    target->wake = true;
    bool notify = target->waiting;
    lock.unlock();
    if (notify) target->cv.notify_one();
  }
  // Wait for the reply, running what other threads send to this one meanwhile so that two
  // threads sending to each other do not deadlock.
  std::unique_lock<std::mutex> lock(self->mu);
  while (!s.done) {
    if (!self->sent.empty()) {
      SentMessage* in = self->sent.front();
      self->sent.pop_front();
      lock.unlock();
      DeliverSent(in);
      lock.lock();
      continue;
    }
    self->waiting = true;
    self->cv.wait(lock);
    self->waiting = false;
  }
  return s.result;
}

struct Filter {
  HWND hwnd;
  UINT min;
  UINT max;
};

bool Matches(const MSG& m, const Filter& f) {
  if (f.hwnd == kThreadMessagesOnly) {
    if (m.hwnd) return false;
  } else if (f.hwnd && m.hwnd != f.hwnd) {
    return false;
  }
  return (f.min == 0 && f.max == 0) || (m.message >= f.min && m.message <= f.max);
}

// Runs the messages sent to this thread, then looks for a posted message (dropping those of
// destroyed windows), then the quit flag. Called with the lock held; may release it.
bool Retrieve(Queue* q, std::unique_lock<std::mutex>& lock, MSG* out, const Filter& f,
              bool remove) {
  while (!q->sent.empty()) {
    SentMessage* s = q->sent.front();
    q->sent.pop_front();
    lock.unlock();
    DeliverSent(s);
    lock.lock();
  }
  q->wake = false;
  for (size_t i = 0; i < q->posted.size();) {
    const MSG& m = q->posted.at(i);
    if (m.hwnd && !Find(m.hwnd)) {
      q->posted.erase(i);
      continue;
    }
    if (!Matches(m, f)) {
      ++i;
      continue;
    }
    *out = m;
    if (remove) q->posted.erase(i);
    return true;
  }
  if (q->quit) {
    *out = Make(nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<intptr_t>(q->quit_code)), 0);
    if (remove) q->quit = false;
    return true;
  }
  return false;
}

bool ValidFilter(HWND hwnd) {
  if (!hwnd || hwnd == kThreadMessagesOnly) return true;
  Window* w = Find(hwnd);
  if (w && w->thread_id.load(std::memory_order_relaxed) == GetCurrentThreadId()) return true;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return false;
}

BOOL Get(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  if (!ValidFilter(hwnd)) return -1;
  Queue* q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q->mu);
  while (!Retrieve(q, lock, msg, {hwnd, min, max}, true)) {
    q->waiting = true;
    q->cv.wait(lock);
    q->waiting = false;
  }
  return msg->message == WM_QUIT ? 0 : 1;
}

BOOL Peek(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT remove) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!ValidFilter(hwnd)) return FALSE;
  Queue* q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q->mu);
  return Retrieve(q, lock, msg, {hwnd, min, max}, (remove & PM_REMOVE) != 0) ? TRUE : FALSE;
}

LRESULT Dispatch(const MSG* m) {
  if (!m || !m->hwnd) return 0;
  Window* w = Find(m->hwnd);
  if (!w) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  if (w->thread_id.load(std::memory_order_relaxed) != GetCurrentThreadId()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return 0;
  }
  return w->proc.load(std::memory_order_relaxed)(m->hwnd, m->message, m->wParam, m->lParam);
}

}  // namespace
}  // namespace winplat::user

using namespace winplat::user;

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return PostToWindow(hWnd, Msg, wParam, lParam);
}
BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return PostToWindow(hWnd, Msg, wParam, lParam);
}
BOOL WINAPI PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return PostToThread(idThread, Msg, wParam, lParam);
}
BOOL WINAPI PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return PostToThread(idThread, Msg, wParam, lParam);
}
LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return Send(hWnd, Msg, wParam, lParam);
}
LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return Send(hWnd, Msg, wParam, lParam);
}
BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return Get(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}
BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  return Get(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}
BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
  return Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}
BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax,
                         UINT wRemoveMsg) {
  return Peek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  if (!lpMsg) return FALSE;
  switch (lpMsg->message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
  return Dispatch(lpMsg);
}
LRESULT WINAPI DispatchMessageA(const MSG* lpMsg) {
  return Dispatch(lpMsg);
}

void WINAPI PostQuitMessage(int nExitCode) {
  Queue* q = CurrentQueue();
  std::lock_guard<std::mutex> lock(q->mu);
  q->quit = true;
  q->quit_code = nExitCode;
  q->wake = true;
}

BOOL WINAPI WaitMessage(void) {
  Queue* q = CurrentQueue();
  std::unique_lock<std::mutex> lock(q->mu);
  while (!q->wake) {
    q->waiting = true;
    q->cv.wait(lock);
    q->waiting = false;
  }
  // Messages sent from other threads are run here, as while waiting for any input.
  while (!q->sent.empty()) {
    SentMessage* s = q->sent.front();
    q->sent.pop_front();
    lock.unlock();
    DeliverSent(s);
    lock.lock();
  }
  return TRUE;
}
