// The Reg* functions when memory runs out inside a call or a size cannot be stored: a
// defined error, and a registry that keeps working afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "user_key_fixture.h"
#include "windows.h"

namespace {

// While set, operator new on this thread fails.
thread_local bool t_fail_new = false;

void* Allocate(size_t n) {
  if (t_fail_new) throw std::bad_alloc();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

// The whole family is replaced, so that every pair of new and delete matches.
void* operator new(size_t n) {
  return Allocate(n);
}
void* operator new[](size_t n) {
  return Allocate(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  return t_fail_new ? nullptr : std::malloc(n ? n : 1);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return t_fail_new ? nullptr : std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace {

class RegistryFailures : public registry_test::UserKeyTest {
 protected:
  RegistryFailures() : UserKeyTest(u"Software\\FailureTest") {}
  LONG SetText(const char16_t* name, const std::u16string& text) {
    return RegSetValueExW(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(char16_t)));
  }
};

TEST_F(RegistryFailures, OutOfMemoryInsideACallFailsItAndLeavesTheRegistryUsable) {
  const std::u16string text(40, u'x');  // long enough that reading it back allocates
  ASSERT_EQ(SetText(u"Long", text), ERROR_SUCCESS);

  char16_t buf[64] = {};
  DWORD size = sizeof buf;
  LONG rc = ERROR_SUCCESS;
  t_fail_new = true;
  try {
    rc = RegQueryValueExW(key_, u"Long", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size);
  } catch (const std::bad_alloc&) {
    rc = -1;  // the failure escaped the call
  }
  t_fail_new = false;
  EXPECT_EQ(rc, ERROR_NOT_ENOUGH_MEMORY);

  // The call's transaction was closed: reads and writes go on as before.
  EXPECT_EQ(SetText(u"After", u"written"), ERROR_SUCCESS);
  size = sizeof buf;
  ASSERT_EQ(RegQueryValueExW(key_, u"Long", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(buf), text);
}

TEST_F(RegistryFailures, DataTooLargeToStoreIsRefused) {
  // Only the first bytes are readable; a size beyond what can be stored must not be read.
  const BYTE data[4] = {1, 2, 0, 0};
  EXPECT_EQ(RegSetValueExW(key_, u"Big", 0, REG_BINARY, data, 0x80000000u),
            ERROR_NOT_ENOUGH_MEMORY);
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueExW(key_, u"Big", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

}  // namespace
