// The enumerator template: Next's counts and out-pointer rules, Skip, Reset, Clone, and the
// references held on interface items (IConnectionPoint*, CONNECTDATA) and plain values.
#include <gtest/gtest.h>

#include <vector>

#include "winplat/com_enumerator.h"

// An enumerator of plain values of the same shape as the IEnumXXX interfaces.
struct IEnumNumbers : IUnknown {
  STDMETHOD(Next)(ULONG celt, LONG* rgelt, ULONG* pceltFetched) = 0;
  STDMETHOD(Skip)(ULONG celt) = 0;
  STDMETHOD(Reset)() = 0;
  STDMETHOD(Clone)(IEnumNumbers** ppEnum) = 0;
};
WINPLAT_INTERFACE_IID(IEnumNumbers, 0x6A1D0101, 0x0C0B, 0x4E11, 0x9A, 0x10, 0x00, 0x00, 0x00, 0x00,
                      0x01, 0x01);

namespace {

using winplat::com::Enumerator;

// An item whose references are counted by the test.
struct Counted final : IUnknown {
  ULONG refs = 1;
  STDMETHODIMP QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
  STDMETHODIMP_(ULONG) Release() override { return --refs; }
};

using NumberEnum = Enumerator<IEnumNumbers, LONG>;

IEnumNumbers* Numbers(std::vector<LONG> values) {
  IEnumNumbers* e = nullptr;
  EXPECT_EQ(NumberEnum::Create(std::move(values), &e), S_OK);
  return e;
}

TEST(ComEnumerator, NextFetchesWhatIsLeftAndSaysWhenItFellShort) {
  IEnumNumbers* e = Numbers({10, 20, 30});
  LONG got[4] = {};
  ULONG fetched = 99;
  EXPECT_EQ(e->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(got[0], 10);
  EXPECT_EQ(got[1], 20);
  EXPECT_EQ(e->Next(4, got, &fetched), S_FALSE);  // more asked than left
  EXPECT_EQ(fetched, 1u);
  EXPECT_EQ(got[0], 30);
  EXPECT_EQ(e->Next(1, got, &fetched), S_FALSE);  // at the end
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e->Next(0, got, &fetched), S_OK);  // nothing asked, nothing missing
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e->Release(), 0u);
}

TEST(ComEnumerator, CountMayBeOmittedOnlyForOneItem) {
  IEnumNumbers* e = Numbers({10, 20, 30});
  LONG got[3] = {};
  EXPECT_EQ(e->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0], 10);
  EXPECT_EQ(e->Next(2, got, nullptr), E_POINTER);
  EXPECT_EQ(e->Next(0, got, nullptr), E_POINTER);
  EXPECT_EQ(e->Next(1, nullptr, nullptr), E_POINTER);
  // A refused call moves nothing.
  EXPECT_EQ(e->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0], 20);
  e->Release();
}

TEST(ComEnumerator, SkipResetAndIndependentClones) {
  IEnumNumbers* e = Numbers({10, 20, 30, 40});
  LONG got[4] = {};
  ULONG fetched = 0;
  EXPECT_EQ(e->Skip(1), S_OK);
  IEnumNumbers* clone = nullptr;
  ASSERT_EQ(e->Clone(&clone), S_OK);
  EXPECT_NE(clone, e);
  // The clone starts where the original stood and moves on its own.
  EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0], 20);
  EXPECT_EQ(clone->Skip(5), S_FALSE);  // past the end: stops at the end
  EXPECT_EQ(clone->Next(1, got, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0], 20);
  EXPECT_EQ(e->Skip(2), S_OK);  // exactly to the end
  EXPECT_EQ(e->Skip(0), S_OK);
  EXPECT_EQ(e->Skip(1), S_FALSE);
  EXPECT_EQ(e->Reset(), S_OK);
  EXPECT_EQ(e->Next(4, got, &fetched), S_OK);
  EXPECT_EQ(got[0], 10);
  EXPECT_EQ(got[3], 40);
  EXPECT_EQ(clone->Reset(), S_OK);
  EXPECT_EQ(clone->Next(1, got, nullptr), S_OK);
  EXPECT_EQ(got[0], 10);
  EXPECT_EQ(e->Clone(nullptr), E_POINTER);
  EXPECT_EQ(clone->Release(), 0u);
  EXPECT_EQ(e->Release(), 0u);
}

TEST(ComEnumerator, AnswersItsInterfaceAndIUnknownOnly) {
  IEnumNumbers* e = Numbers({});
  void* p = nullptr;
  ASSERT_EQ(e->QueryInterface(IID_IEnumNumbers, &p), S_OK);
  EXPECT_EQ(p, e);
  static_cast<IUnknown*>(p)->Release();
  ASSERT_EQ(e->QueryInterface(IID_IUnknown, &p), S_OK);
  EXPECT_EQ(p, e);
  static_cast<IUnknown*>(p)->Release();
  EXPECT_EQ(e->QueryInterface(IID_IEnumConnections, &p), E_NOINTERFACE);
  EXPECT_EQ(p, nullptr);
  LONG got = 0;
  ULONG fetched = 5;
  EXPECT_EQ(e->Next(1, &got, &fetched), S_FALSE);  // an empty list
  EXPECT_EQ(fetched, 0u);
  EXPECT_EQ(e->Release(), 0u);
}

TEST(ComEnumerator, ConnectionPointItemsAreHeldAndAddRefdOnTheWayOut) {
  // IConnectionPoint items: the counting part is all a test needs of them.
  struct Point final : IConnectionPoint {
    ULONG refs = 1;
    STDMETHODIMP QueryInterface(REFIID, void** ppv) override {
      *ppv = nullptr;
      return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override { return --refs; }
    STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override {
      return E_NOTIMPL;
    }
    STDMETHODIMP Advise(IUnknown*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
  } a, b;
  IConnectionPoint* items[] = {&a, &b};
  IEnumConnectionPoints* e = nullptr;
  ASSERT_EQ((Enumerator<IEnumConnectionPoints, IConnectionPoint*>::Create(items, 2, &e)), S_OK);
  EXPECT_EQ(a.refs, 2u);  // the enumerator's own reference
  IEnumConnectionPoints* clone = nullptr;
  ASSERT_EQ(e->Clone(&clone), S_OK);
  EXPECT_EQ(a.refs, 3u);  // and the clone's
  IConnectionPoint* got[2] = {};
  ULONG fetched = 0;
  EXPECT_EQ(e->Next(2, got, &fetched), S_OK);
  EXPECT_EQ(got[0], &a);
  EXPECT_EQ(got[1], &b);
  EXPECT_EQ(a.refs, 4u);  // the receiver's
  EXPECT_EQ(b.refs, 4u);
  got[0]->Release();
  got[1]->Release();
  clone->Release();
  e->Release();
  EXPECT_EQ(a.refs, 1u);
  EXPECT_EQ(b.refs, 1u);
}

TEST(ComEnumerator, ConnectionDataHoldsItsSink) {
  Counted sink1, sink2;
  std::vector<CONNECTDATA> data = {{&sink1, 1}, {&sink2, 7}, {nullptr, 9}};
  IEnumConnections* e = nullptr;
  ASSERT_EQ((Enumerator<IEnumConnections, CONNECTDATA>::Create(data, &e)), S_OK);
  EXPECT_EQ(sink1.refs, 2u);
  CONNECTDATA got[3] = {};
  ULONG fetched = 0;
  EXPECT_EQ(e->Skip(1), S_OK);
  EXPECT_EQ(e->Next(3, got, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 2u);
  EXPECT_EQ(got[0].pUnk, &sink2);
  EXPECT_EQ(got[0].dwCookie, 7u);
  EXPECT_EQ(got[1].pUnk, nullptr);  // a null sink is handed out as it is
  EXPECT_EQ(got[1].dwCookie, 9u);
  EXPECT_EQ(sink2.refs, 3u);
  EXPECT_EQ(sink1.refs, 2u);  // skipped: not handed out
  got[0].pUnk->Release();
  e->Release();
  EXPECT_EQ(sink1.refs, 1u);
  EXPECT_EQ(sink2.refs, 1u);
}

TEST(ComEnumerator, CreateRefusesANullOut) {
  LONG values[] = {1};
  EXPECT_EQ(NumberEnum::Create(values, 1, nullptr), E_POINTER);
  EXPECT_EQ(NumberEnum::Create(std::vector<LONG>{1}, nullptr), E_POINTER);
}

}  // namespace
