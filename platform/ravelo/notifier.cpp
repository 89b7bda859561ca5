// The notification thread: posts what the device produces, in order, to the window that the
// last StartUp registered.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#include "ravelo_internal.h"
#include "ravelo_test.h"

namespace ravelo {
namespace {

struct Notification {
  UINT kind;
  DWORD value;
};

class Notifier {
 public:
  ~Notifier() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  void Register(HWND hWnd, UINT message) {
    std::lock_guard lock(mutex_);
    window_ = hWnd;
    message_ = message;
  }

  bool Queue(const UINT* kinds, const DWORD* values, uint32_t count) {
    {
      std::lock_guard lock(mutex_);
      if (!window_) return false;
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
      for (uint32_t i = 0; i < count; ++i) queue_.push_back({kinds[i], values[i]});
      queued_ += count;
    }
    wake_.notify_one();
    return true;
  }

  void WaitPosted() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return posted_ == queued_; });
  }

  void Reset() {
    std::unique_lock lock(mutex_);
    queued_ -= queue_.size();
    queue_.clear();
    idle_.wait(lock, [this] { return posted_ == queued_; });
    window_ = nullptr;
    message_ = 0;
  }

  HWND Window() {
    std::lock_guard lock(mutex_);
    return window_;
  }
  UINT Message() {
    std::lock_guard lock(mutex_);
    return message_;
  }
  DWORD ThreadId() const { return thread_id_.load(); }

 private:
  void Run() {
    thread_id_ = GetCurrentThreadId();
    std::vector<Notification> batch;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      batch.assign(queue_.begin(), queue_.end());
      queue_.clear();
      HWND window = window_;
      UINT message = message_;
      lock.unlock();
      for (const Notification& n : batch)
        PostMessageA(window, message, n.kind, static_cast<LPARAM>(n.value));
      lock.lock();
      posted_ += batch.size();
      if (posted_ == queued_) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Notification> queue_;
  uint64_t queued_ = 0;
  uint64_t posted_ = 0;
  HWND window_ = nullptr;
  UINT message_ = 0;
  bool stop_ = false;
  std::atomic<DWORD> thread_id_{0};
  std::thread thread_;
};

Notifier& TheNotifier() {
  static Notifier notifier;
  return notifier;
}

}  // namespace

void RegisterNotifyTarget(HWND hWnd, UINT message) {
  TheNotifier().Register(hWnd, message);
}

bool QueueNotifications(const UINT* kinds, const DWORD* values, uint32_t count) {
  return TheNotifier().Queue(kinds, values, count);
}

void ResetNotifier() {
  TheNotifier().Reset();
}

}  // namespace ravelo

RAVELOAPI BOOL RaveloTest_PostNotification(UINT kind, DWORD value) {
  return ravelo::QueueNotifications(&kind, &value, 1) ? TRUE : FALSE;
}

RAVELOAPI BOOL RaveloTest_PostNotifications(const UINT* kinds, const DWORD* values,
                                            uint32_t count) {
  if (count && (!kinds || !values)) return FALSE;
  return ravelo::QueueNotifications(kinds, values, count) ? TRUE : FALSE;
}

RAVELOAPI void RaveloTest_WaitPosted() {
  ravelo::TheNotifier().WaitPosted();
}
RAVELOAPI DWORD RaveloTest_NotifyThreadId() {
  return ravelo::TheNotifier().ThreadId();
}
RAVELOAPI HWND RaveloTest_NotifyWindow() {
  return ravelo::TheNotifier().Window();
}
RAVELOAPI UINT RaveloTest_NotifyMessage() {
  return ravelo::TheNotifier().Message();
}
