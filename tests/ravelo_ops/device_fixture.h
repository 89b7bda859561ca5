// A started simulated device whose notifications reach a hidden message-only window of the
// test thread, pumped as a host's message loop would.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "RaveloAPI.h"
#include "ravelo_test.h"
#include "ravelo_test_device.h"
#include "windows.h"
#include "winplat/address32.h"

struct Note {
  UINT kind;
  DWORD value;
  bool operator==(const Note&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Note& n) {
  return os << "{" << n.kind << ", " << n.value << "}";
}

inline uint32_t Le32(const BYTE* b) {
  return b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
}

class DeviceFixture : public ::testing::Test {
 protected:
  static constexpr UINT kMessage = 0x800A;

  void SetUp() override {
    RaveloTest_Reset();
    RaveloTest_ClearDeviceScripts();
    static const bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &DeviceFixture::WndProc;
      wc.lpszClassName = u"RaveloOpsSink";
      return RegisterClassW(&wc) != 0;
    }();
    ASSERT_TRUE(registered);
    current_ = this;
    window_ = CreateWindowExW(0, u"RaveloOpsSink", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    id_ = StartUp(window_, kMessage);
    ASSERT_GT(id_, 0);
  }

  void TearDown() override {
    ShutDown(id_);
    RaveloTest_WaitPosted();
    Pump();
    FreeReceivedRecords();
    EXPECT_EQ(RaveloTest_LiveRecords(), 0u);
    RaveloTest_Reset();
    RaveloTest_ClearDeviceScripts();
    DestroyWindow(window_);
    current_ = nullptr;
  }

  static RaveloDeviceSettings Settings(int deck_size = 3) {
    RaveloDeviceSettings s;
    RaveloTest_DefaultSettings(&s);
    s.deck_size = deck_size;
    return s;
  }
  void Apply(const RaveloDeviceSettings& s) {
    char error[128] = "";
    ASSERT_TRUE(RaveloTest_ApplySettings(id_, &s, error, sizeof(error))) << error;
  }

  // Parameters with code-line reading on, continuous feeding and no images.
  static _DeviceParameters Params() {
    _DeviceParameters p{};
    p.MICREnabl = 1;
    p.MICRFont = RAVELO_MICR_FONT_E13B;
    p.RejectSymbol = '?';
    p.FeedingMode = RAVELO_FEEDING_CONTINUOUS;
    return p;
  }

  void Pump() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }

  // On line, feed until the run ends by itself, and deliver every notification.
  void FeedRun() {
    ASSERT_TRUE(StartFeeding(id_));
    ASSERT_TRUE(RaveloTest_WaitFeedingDone(id_, 20000));
    Pump();
  }

  static const _ImagesStruct* Record(DWORD address) {
    return winplat::FromAddress32<const _ImagesStruct>(address);
  }
  static std::vector<std::pair<const BYTE*, DWORD>> Entries(const _ImagesStruct* r) {
    std::vector<std::pair<const BYTE*, DWORD>> out;
    const auto* table = winplat::FromAddress32<const ImageEntry>(r->ImageTable);
    for (DWORD i = 0; i < r->ImageCount; ++i)
      out.emplace_back(winplat::FromAddress32<const BYTE>(table[i].pImage), table[i].Len);
    return out;
  }

  std::vector<Note> NotesOfKind(UINT kind) const {
    std::vector<Note> out;
    for (const Note& n : notes_)
      if (n.kind == kind) out.push_back(n);
    return out;
  }

  void FreeReceivedRecords() {
    for (const Note& n : notes_) {
      if (n.kind == RAVELO_NOTIFY_IMAGES)
        FreeImagesBuffer(const_cast<_ImagesStruct*>(Record(n.value)));
      if (n.kind == RAVELO_NOTIFY_SNIPPETS)
        FreeSnippetBuffer(const_cast<_ImagesStruct*>(Record(n.value)));
    }
    notes_.clear();
  }

  static LONG ApiError() {
    LONG e = -1;
    GetApiError(&e);
    return e;
  }
  LONG SorterError() const {
    LONG e = -1;
    GetSorterError(id_, &e);
    return e;
  }
  LONG State() const {
    LONG s = -1;
    GetDeviceState(id_, &s);
    return s;
  }

  HWND window_ = nullptr;
  LONG id_ = 0;
  std::vector<Note> notes_;
  // Runs for each notification as the window receives it, as a host's event handler.
  std::function<void(const Note&)> on_note_;

 private:
  static LRESULT WINAPI WndProc(HWND h, UINT msg, WPARAM w, LPARAM l) {
    if (msg == kMessage && current_) {
      current_->notes_.push_back({static_cast<UINT>(w), static_cast<DWORD>(l)});
      if (current_->on_note_) current_->on_note_(current_->notes_.back());
      return 0;
    }
    return DefWindowProcW(h, msg, w, l);
  }
  static inline DeviceFixture* current_ = nullptr;
};
