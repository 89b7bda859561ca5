#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>

#include "atlcomcli.h"
#include "stub_dispatch.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

using winplat::AllocKind;
using winplat::LiveBstrCount;
using winplat::LiveSafeArrayCount;

namespace {

static_assert(sizeof(CComBSTR) == sizeof(BSTR));
static_assert(sizeof(CComVariant) == sizeof(VARIANT));
static_assert(sizeof(CComPtr<IDispatch>) == sizeof(IDispatch*));
static_assert(sizeof(CComQIPtr<IDispatch>) == sizeof(IDispatch*));

// A counted dispatch object; `dispatch` false hides its IDispatch.
using Counted = cc_test::StubDispatch<>;

std::u16string Text(BSTR b) {
  return std::u16string(b, SysStringLen(b));
}

TEST(CComBSTR, OwnsItsStringThroughEveryOperation) {
  {
    CComBSTR a(u"abc");
    CComBSTR b(a);
    EXPECT_NE(a.m_str, b.m_str);
    EXPECT_TRUE(a == b);
    CComBSTR c(std::move(a));
    EXPECT_EQ(a.m_str, nullptr);
    EXPECT_EQ(Text(c), u"abc");
    b = u"longer text";
    EXPECT_EQ(b.Length(), 11u);
    c = b;
    EXPECT_EQ(Text(c), u"longer text");
    EXPECT_EQ(LiveBstrCount(), 2);
  }
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(CComBSTR, AttachDetachCopyAndReceive) {
  CComBSTR s;
  EXPECT_TRUE(!s);
  s.Attach(SysAllocString(u"one"));
  BSTR copy = s.Copy();
  EXPECT_NE(copy, s.m_str);
  EXPECT_EQ(Text(copy), u"one");
  SysFreeString(copy);
  BSTR raw = s.Detach();
  EXPECT_EQ(s.m_str, nullptr);
  EXPECT_EQ(LiveBstrCount(), 1);
  SysFreeString(raw);
  // The out-argument accessor frees the current value first.
  s = u"old";
  BSTR* out = &s;
  EXPECT_EQ(*out, nullptr);
  EXPECT_EQ(LiveBstrCount(), 0);
  *out = SysAllocString(u"filled");
  EXPECT_EQ(Text(s), u"filled");
  *s.Receive() = SysAllocString(u"again");
  EXPECT_EQ(LiveBstrCount(), 1);
  VARIANT v;
  VariantInit(&v);
  ASSERT_EQ(s.CopyTo(&v), S_OK);
  EXPECT_EQ(v.vt, VT_BSTR);
  EXPECT_EQ(Text(v.bstrVal), u"again");
  VariantClear(&v);
}

TEST(CComBSTR, AppendAndLengths) {
  CComBSTR s;
  ASSERT_EQ(s.Append(u"ab"), S_OK);
  ASSERT_EQ(s.Append(CComBSTR(u"cd")), S_OK);
  ASSERT_EQ(s.Append(u'e'), S_OK);
  ASSERT_EQ(s.Append("fg"), S_OK);
  ASSERT_EQ(s.Append(u"hij", 2), S_OK);
  EXPECT_EQ(Text(s), u"abcdefghi");
  ASSERT_EQ(s.AppendBytes("x", 1), S_OK);
  EXPECT_EQ(s.ByteLength(), 19u);
  EXPECT_EQ(s.Length(), 9u);
  s += u"!";
  EXPECT_EQ(LiveBstrCount(), 1);
  {
    winplat::ScopedAllocationFault fault(AllocKind::SysString);
    const BSTR before = s.m_str;
    EXPECT_EQ(s.Append(u"zz"), E_OUTOFMEMORY);
    EXPECT_EQ(s.m_str, before);
  }
  EXPECT_EQ(LiveBstrCount(), 1);
  // A character count whose byte length has no int value is refused before anything is read.
  const BSTR before = s.m_str;
  const UINT bytes = s.ByteLength();
  EXPECT_EQ(s.Append(u"ab", 0x40000001), E_OUTOFMEMORY);
  EXPECT_EQ(s.Append(u"ab", INT_MAX), E_OUTOFMEMORY);
  EXPECT_EQ(s.m_str, before);
  EXPECT_EQ(s.ByteLength(), bytes);
  EXPECT_EQ(LiveBstrCount(), 1);
}

TEST(CComBSTR, AnsiTextAndComparisons) {
  CComBSTR s("caf\xE9");  // 1252: e acute
  EXPECT_EQ(Text(s), u"caf\u00E9");
  CComBSTR empty;
  CComBSTR blank(u"");
  EXPECT_TRUE(empty == blank);  // a null string equals the empty string
  EXPECT_TRUE(CComBSTR(u"a") < CComBSTR(u"b"));
  EXPECT_TRUE(CComBSTR(u"ab") != CComBSTR(u"abc"));
  EXPECT_TRUE(s == u"caf\u00E9");
  EXPECT_TRUE(empty == nullptr);
  CComBSTR sized(3);
  EXPECT_EQ(sized.Length(), 3u);
}

TEST(CComBSTR, ConstructionThrowsWhenOutOfMemory) {
  winplat::ScopedAllocationFault fault(AllocKind::SysString);
  EXPECT_THROW(CComBSTR(u"x"), CAtlException);
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(CComBSTR, ArrayRoundTrip) {
  CComBSTR s(u"hi");
  SAFEARRAY* sa = nullptr;
  ASSERT_EQ(s.BSTRToArray(&sa), S_OK);
  EXPECT_EQ(sa->rgsabound[0].cElements, 4u);
  CComBSTR back;
  ASSERT_EQ(back.ArrayToBSTR(sa), S_OK);
  EXPECT_TRUE(back == s);
  SafeArrayDestroy(sa);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(CComVariant, ConstructionFromScalarsTextAndBool) {
  struct Case {
    CComVariant v;
    VARTYPE vt;
  };
  Case cases[] = {
      {CComVariant(5), VT_I4},           {CComVariant(short{5}), VT_I2},
      {CComVariant(BYTE{5}), VT_UI1},    {CComVariant(5u), VT_UI4},
      {CComVariant(LONGLONG{5}), VT_I8}, {CComVariant(ULONGLONG{5}), VT_UI8},
      {CComVariant(5.0f), VT_R4},        {CComVariant(5.0), VT_R8},
      {CComVariant(true), VT_BOOL},      {CComVariant(u"five"), VT_BSTR},
      {CComVariant("five"), VT_BSTR},    {CComVariant(5.0, VT_DATE), VT_DATE},
  };
  for (Case& c : cases) EXPECT_EQ(c.v.vt, c.vt);
  EXPECT_EQ(cases[8].v.boolVal, VARIANT_TRUE);
  EXPECT_EQ(Text(cases[10].v.bstrVal), u"five");
  EXPECT_EQ(LiveBstrCount(), 2);
}

TEST(CComVariant, CopyAssignChangeTypeAndClear) {
  {
    CComVariant a(u"12");
    CComVariant b(a);
    EXPECT_NE(a.bstrVal, b.bstrVal);
    EXPECT_TRUE(a == b);
    ASSERT_EQ(b.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(b.vt, VT_I4);
    EXPECT_EQ(b.lVal, 12);
    EXPECT_EQ(LiveBstrCount(), 1);
    b = a;
    EXPECT_EQ(LiveBstrCount(), 2);
    b = 3.5;
    EXPECT_EQ(LiveBstrCount(), 1);
    ASSERT_EQ(b.ChangeType(VT_I2), S_OK);
    EXPECT_EQ(b.iVal, 4);
    CComVariant c;
    ASSERT_EQ(c.ChangeType(VT_BSTR, &a), S_OK);
    EXPECT_EQ(Text(c.bstrVal), u"12");
    EXPECT_EQ(c.ChangeType(VT_I4, &b), S_OK);
    EXPECT_EQ(c.Clear(), S_OK);
    EXPECT_EQ(c.vt, VT_EMPTY);
    BSTR out = nullptr;
    ASSERT_EQ(a.CopyTo(&out), S_OK);
    EXPECT_EQ(Text(out), u"12");
    SysFreeString(out);
  }
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(CComVariant, AttachDetachAndReceive) {
  VARIANT raw;
  VariantInit(&raw);
  raw.vt = VT_BSTR;
  raw.bstrVal = SysAllocString(u"owned");
  {
    CComVariant v(1);
    ASSERT_EQ(v.Attach(&raw), S_OK);
    EXPECT_EQ(raw.vt, VT_EMPTY);
    EXPECT_EQ(Text(v.bstrVal), u"owned");
    VARIANT dest;
    VariantInit(&dest);
    dest.vt = VT_BSTR;
    dest.bstrVal = SysAllocString(u"old");
    ASSERT_EQ(v.Detach(&dest), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    EXPECT_EQ(Text(dest.bstrVal), u"owned");
    EXPECT_EQ(LiveBstrCount(), 1);
    ASSERT_EQ(v.Attach(&dest), S_OK);
    VARIANT* out = v.Receive();
    EXPECT_EQ(out->vt, VT_EMPTY);
    EXPECT_EQ(LiveBstrCount(), 0);
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocString(u"new");
  }
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(CComVariant, OutOfMemoryLeavesAnErrorValue) {
  winplat::ScopedAllocationFault fault(AllocKind::SysString);
  CComVariant v(u"text");
  EXPECT_EQ(v.vt, VT_ERROR);
  EXPECT_EQ(v.scode, E_OUTOFMEMORY);
}

TEST(CComVariant, HoldsInterfacesWithCounts) {
  Counted obj;
  {
    CComVariant v(static_cast<IDispatch*>(&obj));
    EXPECT_EQ(obj.refs, 2u);
    CComVariant w(v);
    EXPECT_EQ(obj.refs, 3u);
    w = 1;
    EXPECT_EQ(obj.refs, 2u);
  }
  EXPECT_EQ(obj.refs, 1u);
}

TEST(CComPtr, CountsReferencesAndReleasesOnEveryPath) {
  Counted obj;
  {
    CComPtr<IDispatch> p(&obj);
    EXPECT_EQ(obj.refs, 2u);
    CComPtr<IDispatch> q = p;
    EXPECT_EQ(obj.refs, 3u);
    CComPtr<IDispatch> r(std::move(q));
    EXPECT_EQ(obj.refs, 3u);
    EXPECT_TRUE(!q);
    IDispatch* copy = nullptr;
    ASSERT_EQ(p.CopyTo(&copy), S_OK);
    EXPECT_EQ(obj.refs, 4u);
    copy->Release();
    r.Release();
    EXPECT_EQ(obj.refs, 2u);
    EXPECT_EQ(p->GetTypeInfoCount(nullptr), E_NOTIMPL);
    CComPtr<IUnknown> unk;
    ASSERT_EQ(p.QueryInterface(&unk), S_OK);
    EXPECT_EQ(obj.refs, 3u);
    EXPECT_TRUE(p.IsEqualObject(unk));
    // The out-argument accessor releases what it held.
    IUnknown** out = &unk;
    EXPECT_EQ(*out, nullptr);
    EXPECT_EQ(obj.refs, 2u);
    IDispatch* raw = p.Detach();
    EXPECT_EQ(p.p, nullptr);
    p.Attach(raw);
    EXPECT_EQ(obj.refs, 2u);
    p = nullptr;
    EXPECT_EQ(obj.refs, 1u);
  }
  EXPECT_EQ(obj.refs, 1u);
}

TEST(CComQIPtr, QueriesForItsInterface) {
  Counted obj;
  IUnknown* unk = static_cast<IDispatch*>(&obj);
  {
    CComQIPtr<IDispatch> d(unk);
    EXPECT_EQ(d.p, static_cast<IDispatch*>(&obj));
    EXPECT_EQ(obj.refs, 2u);
    obj.dispatch = false;
    CComQIPtr<IDispatch> none(unk);
    EXPECT_EQ(none.p, nullptr);
    d = unk;  // the query fails: d releases and becomes empty
    EXPECT_EQ(d.p, nullptr);
    EXPECT_EQ(obj.refs, 1u);
  }
  EXPECT_EQ(obj.refs, 1u);
}

}  // namespace
