// Message boxes: answered with IDOK at once, written to standard error, captured for tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "windows.h"
#include "winplat/testing/debug_capture.h"

namespace {

// Collects what is written to standard error while it lives.
class StderrPipe {
 public:
  StderrPipe() {
    EXPECT_EQ(pipe(fds_), 0);
    saved_ = dup(STDERR_FILENO);
    dup2(fds_[1], STDERR_FILENO);
    close(fds_[1]);
  }
  std::string Finish() {
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(fds_[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds_[0]);
    return out;
  }

 private:
  int fds_[2];
  int saved_;
};

TEST(MessageBox, AnswersIdokForEveryKindOfBox) {
  const UINT kinds[] = {
      MB_OK,    MB_OKCANCEL,    MB_ABORTRETRYIGNORE,          MB_YESNOCANCEL,
      MB_YESNO, MB_RETRYCANCEL, MB_ICONERROR | MB_DEFBUTTON2, MB_ICONQUESTION | MB_SYSTEMMODAL};
  winplat::MessageBoxCapture capture;
  for (UINT kind : kinds) EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", kind), IDOK) << kind;
  ASSERT_EQ(capture.entries().size(), std::size(kinds));
  for (size_t i = 0; i < std::size(kinds); ++i) EXPECT_EQ(capture.entries()[i].type, kinds[i]);
}

TEST(MessageBox, TextAndCaptionAreCapturedAndWrittenToStandardError) {
  HWND owner = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x10001));
  winplat::MessageBoxCapture capture;
  StderrPipe err;
  MessageBoxW(owner, u"Out of memory \u20ac", u"Brellix", MB_OK | MB_ICONERROR);
  MessageBoxA(nullptr, "Caf\xe9", nullptr, MB_OK);  // code page 1252
  MessageBoxW(nullptr, nullptr, u"Empty", MB_OK);
  std::string written = err.Finish();
  auto e = capture.entries();
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0].owner, owner);
  EXPECT_EQ(e[0].text, "Out of memory \xE2\x82\xAC");
  EXPECT_EQ(e[0].caption, "Brellix");
  EXPECT_EQ(e[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(e[1].text, "Caf\xC3\xA9");
  EXPECT_EQ(e[1].caption, "Error");
  EXPECT_EQ(e[2].text, "");
  EXPECT_EQ(written, "Brellix: Out of memory \xE2\x82\xAC\nError: Caf\xC3\xA9\nEmpty: \n");
  capture.clear();
  EXPECT_TRUE(capture.entries().empty());
}

}  // namespace
