#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "oleauto.h"
#include "variant_values.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

using winplat::LiveBstrCount;
using winplat::LiveSafeArrayCount;

namespace {

using com_test::ByRef;
using com_test::CountedUnknown;

VARIANT Bytes(const char* data, ULONG n) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_ARRAY | VT_UI1;
  v.parray = SafeArrayCreateVector(VT_UI1, 0, n);
  std::memcpy(v.parray->pvData, data, n);
  return v;
}

TEST(Variant, InitAndClearOfScalars) {
  VARIANT v;
  std::memset(&v, 0xAB, sizeof v);
  VariantInit(&v);
  EXPECT_EQ(v.vt, VT_EMPTY);
  v.vt = VT_I4;
  v.lVal = 5;
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(v.vt, VT_EMPTY);
  v.vt = 0x7F;
  EXPECT_EQ(VariantClear(&v), DISP_E_BADVARTYPE);
  EXPECT_EQ(VariantClear(nullptr), E_INVALIDARG);
}

TEST(Variant, ClearReleasesStringsInterfacesAndArrays) {
  CountedUnknown unk;
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(u"text");
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(LiveBstrCount(), 0);
  v.vt = VT_UNKNOWN;
  v.punkVal = &unk;
  unk.AddRef();
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(unk.refs, 1u);
  v = Bytes("abc", 3);
  EXPECT_EQ(LiveSafeArrayCount(), 1);
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(Variant, ClearOfALockedArrayFailsAndKeepsIt) {
  VARIANT v = Bytes("ab", 2);
  SafeArrayLock(v.parray);
  EXPECT_EQ(VariantClear(&v), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(v.vt, VT_ARRAY | VT_UI1);
  SafeArrayUnlock(v.parray);
  EXPECT_EQ(VariantClear(&v), S_OK);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(Variant, ClearOfAReferenceReleasesNothing) {
  BSTR s = SysAllocString(u"mine");
  VARIANT ref = ByRef(VT_BSTR, &s);
  EXPECT_EQ(VariantClear(&ref), S_OK);
  EXPECT_EQ(ref.vt, VT_EMPTY);
  EXPECT_EQ(LiveBstrCount(), 1);
  EXPECT_EQ(std::u16string(s), u"mine");
  SysFreeString(s);
}

TEST(Variant, CopyIsDeep) {
  CountedUnknown unk;
  VARIANT src, dst;
  VariantInit(&src);
  VariantInit(&dst);
  const OLECHAR text[] = {u'a', 0, u'b'};
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocStringLen(text, 3);
  ASSERT_EQ(VariantCopy(&dst, &src), S_OK);
  EXPECT_NE(dst.bstrVal, src.bstrVal);
  EXPECT_EQ(SysStringLen(dst.bstrVal), 3u);
  EXPECT_EQ(std::memcmp(dst.bstrVal, text, sizeof text), 0);
  EXPECT_EQ(LiveBstrCount(), 2);

  // Copying over a destination releases what it held.
  VARIANT u;
  VariantInit(&u);
  u.vt = VT_UNKNOWN;
  u.punkVal = &unk;
  ASSERT_EQ(VariantCopy(&dst, &u), S_OK);
  EXPECT_EQ(LiveBstrCount(), 1);
  EXPECT_EQ(unk.refs, 2u);
  VariantClear(&dst);
  EXPECT_EQ(unk.refs, 1u);

  VARIANT arr = Bytes("xyz", 3);
  ASSERT_EQ(VariantCopy(&dst, &arr), S_OK);
  EXPECT_NE(dst.parray, arr.parray);
  EXPECT_EQ(std::memcmp(dst.parray->pvData, "xyz", 3), 0);
  EXPECT_EQ(LiveSafeArrayCount(), 2);
  VariantClear(&dst);
  VariantClear(&arr);
  VariantClear(&src);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
  EXPECT_EQ(LiveBstrCount(), 0);
  EXPECT_EQ(VariantCopy(&src, &src), S_OK);
}

TEST(Variant, CopyOfAReferenceCopiesThePointerOnly) {
  LONG value = 9;
  VARIANT ref = ByRef(VT_I4, &value);
  VARIANT dst;
  VariantInit(&dst);
  ASSERT_EQ(VariantCopy(&dst, &ref), S_OK);
  EXPECT_EQ(dst.vt, VT_I4 | VT_BYREF);
  EXPECT_EQ(dst.plVal, &value);
}

TEST(Variant, CopyFailsCleanlyWhenOutOfMemory) {
  VARIANT src, dst;
  VariantInit(&src);
  VariantInit(&dst);
  src.vt = VT_BSTR;
  src.bstrVal = SysAllocString(u"text");
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SysString);
    EXPECT_EQ(VariantCopy(&dst, &src), E_OUTOFMEMORY);
    EXPECT_EQ(dst.vt, VT_EMPTY);
  }
  VariantClear(&src);
  VARIANT arr = Bytes("a", 1);
  {
    winplat::ScopedAllocationFault fault(winplat::AllocKind::SafeArray, 1);  // the data
    EXPECT_EQ(VariantCopy(&dst, &arr), E_OUTOFMEMORY);
    EXPECT_EQ(dst.vt, VT_EMPTY);
  }
  VariantClear(&arr);
  EXPECT_EQ(LiveBstrCount(), 0);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(Variant, CopyIndFollowsReferences) {
  BSTR s = SysAllocString(u"ref");
  VARIANT ref = ByRef(VT_BSTR, &s);
  VARIANT dst;
  VariantInit(&dst);
  ASSERT_EQ(VariantCopyInd(&dst, &ref), S_OK);
  EXPECT_EQ(dst.vt, VT_BSTR);
  EXPECT_NE(dst.bstrVal, s);
  EXPECT_EQ(std::u16string(dst.bstrVal), u"ref");
  VariantClear(&dst);

  SHORT i = -3;
  ref = ByRef(VT_I2, &i);
  ASSERT_EQ(VariantCopyInd(&dst, &ref), S_OK);
  EXPECT_EQ(dst.vt, VT_I2);
  EXPECT_EQ(dst.iVal, -3);

  // VT_VARIANT|VT_BYREF: the referenced VARIANT is copied deeply, in place here.
  VARIANT var;
  VariantInit(&var);
  var.vt = VT_BSTR;
  var.bstrVal = s;
  ref = ByRef(VT_VARIANT, &var);
  ASSERT_EQ(VariantCopyInd(&ref, &ref), S_OK);
  EXPECT_EQ(ref.vt, VT_BSTR);
  EXPECT_NE(ref.bstrVal, s);
  EXPECT_EQ(LiveBstrCount(), 2);
  VariantClear(&ref);

  VARIANT ref2 = ByRef(VT_VARIANT, &var);
  ref = ByRef(VT_VARIANT, &ref2);
  EXPECT_EQ(VariantCopyInd(&dst, &ref), E_INVALIDARG);

  VARIANT arr = Bytes("qq", 2);
  ref = ByRef(VT_ARRAY | VT_UI1, &arr.parray);
  ASSERT_EQ(VariantCopyInd(&dst, &ref), S_OK);
  EXPECT_EQ(dst.vt, VT_ARRAY | VT_UI1);
  EXPECT_NE(dst.parray, arr.parray);
  VariantClear(&dst);
  VariantClear(&arr);
  VariantClear(&var);
  EXPECT_EQ(LiveBstrCount(), 0);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(Variant, ArrayOfVariantsIsClearedAndCopiedDeeply) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_VARIANT, 0, 2);
  VARIANT* items = static_cast<VARIANT*>(sa->pvData);
  items[0].vt = VT_BSTR;
  items[0].bstrVal = SysAllocString(u"one");
  items[1] = Bytes("z", 1);
  VARIANT v, copy;
  VariantInit(&v);
  VariantInit(&copy);
  v.vt = VT_ARRAY | VT_VARIANT;
  v.parray = sa;
  ASSERT_EQ(VariantCopy(&copy, &v), S_OK);
  EXPECT_EQ(LiveBstrCount(), 2);
  EXPECT_EQ(LiveSafeArrayCount(), 4);
  VariantClear(&copy);
  VariantClear(&v);
  EXPECT_EQ(LiveBstrCount(), 0);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

}  // namespace
