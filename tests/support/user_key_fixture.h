// A key below HKEY_CURRENT_USER made for each test of the registry suites, and what they read
// of a key as a whole.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "windows.h"

namespace registry_test {

// Creates (or opens) the key at `path` below HKEY_CURRENT_USER as key_, closed after the test.
class UserKeyTest : public testing::Test {
 protected:
  explicit UserKeyTest(const char16_t* path) : path_(path) {}

  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path_, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override { RegCloseKey(key_); }

  const char16_t* const path_;
  HKEY key_ = nullptr;
};

// The number of subkeys and values of a key by RegQueryInfoKeyW, with its result; a count
// the call does not write stays at kNotCounted.
struct KeyCounts {
  static constexpr DWORD kNotCounted = 0xFFFFFFFF;
  LONG rc = ERROR_SUCCESS;
  DWORD subkeys = kNotCounted;
  DWORD values = kNotCounted;
};

inline KeyCounts CountsOf(HKEY key) {
  KeyCounts c;
  c.rc = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &c.subkeys, nullptr, nullptr, &c.values,
                          nullptr, nullptr, nullptr, nullptr);
  return c;
}

// Whether the key at `path` below `root` opens for reading.
inline bool KeyExists(HKEY root, const std::u16string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace registry_test
