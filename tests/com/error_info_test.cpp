// Error information: the error object of CreateErrorInfo and the per-thread current error
// object of SetErrorInfo / GetErrorInfo.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "oleauto.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

namespace {

std::u16string Text(BSTR b) {
  return b ? std::u16string(b, SysStringLen(b)) : std::u16string();
}

// An error object that counts its references, to see who holds and releases it.
class CountedErrorInfo final : public IErrorInfo {
 public:
  std::atomic<int> refs{1};
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return ++refs; }
  STDMETHOD_(ULONG, Release)() override { return --refs; }
  STDMETHOD(GetGUID)(GUID*) override { return E_NOTIMPL; }
  STDMETHOD(GetSource)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(GetDescription)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(GetHelpFile)(BSTR*) override { return E_NOTIMPL; }
  STDMETHOD(GetHelpContext)(DWORD*) override { return E_NOTIMPL; }
};

TEST(ErrorInfo, CreatedObjectKeepsWhatWasSet) {
  const int64_t bstrs = winplat::LiveBstrCount();
  ICreateErrorInfo* create = nullptr;
  ASSERT_EQ(S_OK, CreateErrorInfo(&create));
  const GUID guid = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
  EXPECT_EQ(S_OK, create->SetGUID(guid));
  EXPECT_EQ(S_OK, create->SetSource(const_cast<LPOLESTR>(u"Remitra.RemitraCtl")));
  EXPECT_EQ(S_OK, create->SetDescription(const_cast<LPOLESTR>(u"Upload failed")));
  EXPECT_EQ(S_OK, create->SetHelpContext(42));

  IErrorInfo* info = nullptr;
  ASSERT_EQ(S_OK, create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)));
  IUnknown* a = nullptr;
  IUnknown* b = nullptr;
  create->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&a));
  info->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&b));
  EXPECT_EQ(a, b);  // one object
  a->Release();
  b->Release();
  void* none = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, info->QueryInterface(IID_IDispatch, &none));
  EXPECT_EQ(nullptr, none);

  GUID got{};
  EXPECT_EQ(S_OK, info->GetGUID(&got));
  EXPECT_TRUE(IsEqualGUID(guid, got));
  BSTR source = nullptr, description = nullptr, help = reinterpret_cast<BSTR>(1);
  EXPECT_EQ(S_OK, info->GetSource(&source));
  EXPECT_EQ(S_OK, info->GetDescription(&description));
  EXPECT_EQ(S_OK, info->GetHelpFile(&help));
  EXPECT_EQ(u"Remitra.RemitraCtl", Text(source));
  EXPECT_EQ(u"Upload failed", Text(description));
  EXPECT_EQ(nullptr, help);  // never set
  DWORD context = 0;
  EXPECT_EQ(S_OK, info->GetHelpContext(&context));
  EXPECT_EQ(42u, context);
  SysFreeString(source);
  SysFreeString(description);

  // Setting again replaces; a null text clears.
  EXPECT_EQ(S_OK, create->SetDescription(nullptr));
  EXPECT_EQ(S_OK, info->GetDescription(&description));
  EXPECT_EQ(nullptr, description);
  info->Release();
  create->Release();
  EXPECT_EQ(bstrs, winplat::LiveBstrCount());
}

TEST(ErrorInfo, GetErrorInfoHandsTheObjectOverOnce) {
  CountedErrorInfo info;
  ASSERT_EQ(S_OK, SetErrorInfo(0, &info));
  EXPECT_EQ(2, info.refs);
  IErrorInfo* got = nullptr;
  ASSERT_EQ(S_OK, GetErrorInfo(0, &got));
  EXPECT_EQ(&info, got);
  EXPECT_EQ(2, info.refs);  // the thread's reference went to the caller
  got->Release();
  EXPECT_EQ(S_FALSE, GetErrorInfo(0, &got));
  EXPECT_EQ(nullptr, got);

  // Replacing and clearing release the thread's reference.
  CountedErrorInfo other;
  ASSERT_EQ(S_OK, SetErrorInfo(0, &info));
  ASSERT_EQ(S_OK, SetErrorInfo(0, &other));
  EXPECT_EQ(1, info.refs);
  EXPECT_EQ(2, other.refs);
  ASSERT_EQ(S_OK, SetErrorInfo(0, nullptr));
  EXPECT_EQ(1, other.refs);
  EXPECT_EQ(S_FALSE, GetErrorInfo(0, &got));
}

TEST(ErrorInfo, EachThreadHasItsOwn) {
  CountedErrorInfo mine, theirs;
  ASSERT_EQ(S_OK, SetErrorInfo(0, &mine));
  HRESULT seen = E_FAIL;
  std::thread t([&] {
    IErrorInfo* got = reinterpret_cast<IErrorInfo*>(1);
    seen = GetErrorInfo(0, &got);
    SetErrorInfo(0, &theirs);  // released when the thread ends
  });
  t.join();
  EXPECT_EQ(S_FALSE, seen);
  EXPECT_EQ(1, theirs.refs);
  IErrorInfo* got = nullptr;
  ASSERT_EQ(S_OK, GetErrorInfo(0, &got));
  EXPECT_EQ(&mine, got);
  got->Release();
}

TEST(ErrorInfo, BadArgumentsAndOutOfMemory) {
  CountedErrorInfo info;
  IErrorInfo* got = nullptr;
  EXPECT_EQ(E_INVALIDARG, SetErrorInfo(1, &info));
  EXPECT_EQ(1, info.refs);
  EXPECT_EQ(E_INVALIDARG, GetErrorInfo(1, &got));
  EXPECT_EQ(E_INVALIDARG, GetErrorInfo(0, nullptr));
  EXPECT_EQ(E_INVALIDARG, CreateErrorInfo(nullptr));

  ICreateErrorInfo* create = reinterpret_cast<ICreateErrorInfo*>(1);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::Heap);
    EXPECT_EQ(E_OUTOFMEMORY, CreateErrorInfo(&create));
    EXPECT_EQ(nullptr, create);
  }
  ASSERT_EQ(S_OK, CreateErrorInfo(&create));
  create->SetDescription(const_cast<LPOLESTR>(u"text"));
  IErrorInfo* error = nullptr;
  create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&error));
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    BSTR description = reinterpret_cast<BSTR>(1);
    EXPECT_EQ(E_OUTOFMEMORY, error->GetDescription(&description));
    EXPECT_EQ(nullptr, description);
  }
  error->Release();
  create->Release();
}

}  // namespace
