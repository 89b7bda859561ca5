// MessageBoxA/W: no display here. The box is written to standard error as "caption: text"
// and answered with IDOK at once; captures record it for tests.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

#include "ansi_strings.h"
#include "utf16_text.h"
#include "winplat/testing/debug_capture.h"
#include "winuser.h"

struct winplat::MessageBoxCapture::State {
  mutable std::mutex mu;
  std::vector<winplat::MessageBoxEntry> entries;
};

namespace {

struct Captures {
  std::mutex mu;
  std::vector<winplat::MessageBoxCapture::State*> live;
};

Captures& TheCaptures() {
  static Captures* c = new Captures;  // never destroyed: used until the process ends
  return *c;
}

void WriteAll(const std::string& s) {
  const char* p = s.data();
  size_t n = s.size();
  while (n > 0) {
    ssize_t w = ::write(STDERR_FILENO, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

int Show(HWND owner, std::string text, std::string caption, UINT type) {
  WriteAll(caption + ": " + text + "\n");
  Captures& c = TheCaptures();
  std::lock_guard<std::mutex> lock(c.mu);
  for (auto* s : c.live) {
    std::lock_guard<std::mutex> l(s->mu);
    s->entries.push_back({owner, text, caption, type});
  }
  return IDOK;
}

}  // namespace

int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  using winplat::text::Utf16ToUtf8;
  return Show(hWnd, lpText ? Utf16ToUtf8(lpText) : std::string(),
              lpCaption ? Utf16ToUtf8(lpCaption) : std::string("Error"), uType);
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType) {
  using winplat::text::Utf16ToUtf8;
  using winplat::user::AnsiToUtf16;
  return Show(hWnd, lpText ? Utf16ToUtf8(AnsiToUtf16(lpText)) : std::string(),
              lpCaption ? Utf16ToUtf8(AnsiToUtf16(lpCaption)) : std::string("Error"), uType);
}

namespace winplat {

MessageBoxCapture::MessageBoxCapture() : state_(new State) {
  Captures& c = TheCaptures();
  std::lock_guard<std::mutex> lock(c.mu);
  c.live.push_back(state_);
}

MessageBoxCapture::~MessageBoxCapture() {
  {
    Captures& c = TheCaptures();
    std::lock_guard<std::mutex> lock(c.mu);
    c.live.erase(std::find(c.live.begin(), c.live.end(), state_));
  }
  delete state_;
}

std::vector<MessageBoxEntry> MessageBoxCapture::entries() const {
  std::lock_guard<std::mutex> lock(state_->mu);
  return state_->entries;
}

void MessageBoxCapture::clear() {
  std::lock_guard<std::mutex> lock(state_->mu);
  state_->entries.clear();
}

}  // namespace winplat
