// The framework operations the control overrides, as a container reaches them: drawing
// through IViewObject, saving and loading through IPersistStreamInit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "brellix_host.h"
#include "winplat/testing/gdi_recording.h"

using brellix_test::Host;

namespace {

// A stream over a byte vector: all the persistence code needs.
class MemoryStream : public IStream {
 public:
  std::vector<BYTE> bytes;
  size_t pos = 0;

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override {
    if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHOD_(ULONG, AddRef)() override { return 2; }
  STDMETHOD_(ULONG, Release)() override { return 1; }
  STDMETHOD(Read)(void* pv, ULONG cb, ULONG* read) override {
    ULONG n = static_cast<ULONG>(std::min<size_t>(cb, bytes.size() - pos));
    if (n) std::memcpy(pv, bytes.data() + pos, n);
    pos += n;
    if (read) *read = n;
    return n == cb ? S_OK : S_FALSE;
  }
  STDMETHOD(Write)(const void* pv, ULONG cb, ULONG* written) override {
    const BYTE* p = static_cast<const BYTE*>(pv);
    bytes.insert(bytes.end(), p, p + cb);
    if (written) *written = cb;
    return S_OK;
  }
  STDMETHOD(Seek)(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  STDMETHOD(SetSize)(ULARGE_INTEGER) override { return E_NOTIMPL; }
  STDMETHOD(CopyTo)(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  STDMETHOD(Commit)(DWORD) override { return S_OK; }
  STDMETHOD(Revert)() override { return E_NOTIMPL; }
  STDMETHOD(LockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(UnlockRegion)(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Stat)(STATSTG*, DWORD) override { return E_NOTIMPL; }
  STDMETHOD(Clone)(IStream**) override { return E_NOTIMPL; }
};

DWORD StoredVersion(const MemoryStream& s) {
  DWORD v = 0;
  EXPECT_GE(s.bytes.size(), sizeof v);
  if (s.bytes.size() >= sizeof v) std::memcpy(&v, s.bytes.data(), sizeof v);
  return v;
}

}  // namespace

TEST(FrameworkOperations, DrawFillsTheBoundsWhiteThenDrawsAnInscribedEllipse) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  IViewObject* view = nullptr;
  ASSERT_EQ(host.control->QueryInterface(__uuidof(IViewObject), reinterpret_cast<void**>(&view)),
            S_OK);
  HDC dc = winplat::CreateRecordingDC();
  RECTL bounds = {10, 20, 110, 70};
  ASSERT_EQ(
      view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
      S_OK);
  auto ops = winplat::RecordedOperations(dc);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, winplat::GdiOperation::kFillRect);
  EXPECT_EQ(ops[0].brush, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(ops[1].kind, winplat::GdiOperation::kEllipse);
  for (const auto& op : ops) {
    EXPECT_EQ(op.rect.left, 10);
    EXPECT_EQ(op.rect.top, 20);
    EXPECT_EQ(op.rect.right, 110);
    EXPECT_EQ(op.rect.bottom, 70);
  }
  // Another aspect draws nothing.
  winplat::ClearRecordedOperations(dc);
  EXPECT_EQ(
      view->Draw(DVASPECT_ICON, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0),
      DV_E_DVASPECT);
  EXPECT_TRUE(winplat::RecordedOperations(dc).empty());
  DeleteDC(dc);
  view->Release();
}

TEST(FrameworkOperations, SavingAlwaysWritesVersionOnePointZero) {
  Host host;
  ASSERT_EQ(host.Create(), S_OK);
  IPersistStreamInit* persist = nullptr;
  ASSERT_EQ(host.control->QueryInterface(__uuidof(IPersistStreamInit),
                                         reinterpret_cast<void**>(&persist)),
            S_OK);
  ASSERT_EQ(persist->InitNew(), S_OK);
  MemoryStream fresh;
  ASSERT_EQ(persist->Save(&fresh, TRUE), S_OK);
  EXPECT_EQ(StoredVersion(fresh), 0x10000u);

  // A stream saved by another version loads, and saving converts it to 1.0.
  MemoryStream older;
  DWORD v2 = 0x20003;
  older.Write(&v2, sizeof v2, nullptr);
  ASSERT_EQ(persist->Load(&older), S_OK);
  MemoryStream resaved;
  ASSERT_EQ(persist->Save(&resaved, TRUE), S_OK);
  EXPECT_EQ(StoredVersion(resaved), 0x10000u);

  // A stream too short to hold a version is refused.
  MemoryStream empty;
  EXPECT_TRUE(FAILED(persist->Load(&empty)));
  persist->Release();
}
