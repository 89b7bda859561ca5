// Test access to the debugger output and to message boxes: while a capture object lives,
// every entry is also recorded in it, in call order, from any thread.
#pragma once
#include <string>
#include <vector>

#include "minwindef.h"

namespace winplat {

class WINPLAT_EXPORT DebugCapture {
 public:
  DebugCapture();
  ~DebugCapture();
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  // Each OutputDebugString call since construction (or the last clear), exactly as written;
  // W calls in UTF-8.
  std::vector<std::string> entries() const;
  void clear();

  struct State;

 private:
  State* state_;
};

struct MessageBoxEntry {
  HWND owner;
  std::string text;     // UTF-8
  std::string caption;  // UTF-8; "Error" when the caller gave none
  UINT type;            // the MB_* flags
};

class WINPLAT_EXPORT MessageBoxCapture {
 public:
  MessageBoxCapture();
  ~MessageBoxCapture();
  MessageBoxCapture(const MessageBoxCapture&) = delete;
  MessageBoxCapture& operator=(const MessageBoxCapture&) = delete;

  std::vector<MessageBoxEntry> entries() const;
  void clear();

  struct State;

 private:
  State* state_;
};

}  // namespace winplat
