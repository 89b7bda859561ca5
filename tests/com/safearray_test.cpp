#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "oleauto.h"
#include "variant_values.h"
#include "winplat/testing/alloc_faults.h"
#include "winplat/testing/live_objects.h"

using winplat::AllocKind;
using winplat::LiveBstrCount;
using winplat::LiveSafeArrayCount;

namespace {

using com_test::CountedUnknown;

TEST(SafeArray, CreateReportsDimensionsBoundsSizeAndType) {
  struct Case {
    VARTYPE vt;
    UINT elemsize;
    USHORT feature;
  };
  const Case cases[] = {
      {VT_UI1, 1, FADF_HAVEVARTYPE},
      {VT_I2, 2, FADF_HAVEVARTYPE},
      {VT_BOOL, 2, FADF_HAVEVARTYPE},
      {VT_I4, 4, FADF_HAVEVARTYPE},
      {VT_R8, 8, FADF_HAVEVARTYPE},
      {VT_CY, 8, FADF_HAVEVARTYPE},
      {VT_BSTR, 8, FADF_BSTR},
      {VT_UNKNOWN, 8, FADF_UNKNOWN},
      {VT_DISPATCH, 8, FADF_DISPATCH},
      {VT_VARIANT, 16, FADF_VARIANT},
      {VT_DECIMAL, 16, FADF_HAVEVARTYPE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vt);
    SAFEARRAYBOUND bounds[2] = {{3, 1}, {4, -2}};
    SAFEARRAY* sa = SafeArrayCreate(c.vt, 2, bounds);
    ASSERT_NE(sa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(sa), 2u);
    EXPECT_EQ(SafeArrayGetElemsize(sa), c.elemsize);
    EXPECT_TRUE(sa->fFeatures & c.feature);
    LONG lb, ub;
    ASSERT_EQ(SafeArrayGetLBound(sa, 1, &lb), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(sa, 1, &ub), S_OK);
    EXPECT_EQ(lb, 1);
    EXPECT_EQ(ub, 3);
    ASSERT_EQ(SafeArrayGetLBound(sa, 2, &lb), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(sa, 2, &ub), S_OK);
    EXPECT_EQ(lb, -2);
    EXPECT_EQ(ub, 1);
    EXPECT_EQ(SafeArrayGetLBound(sa, 0, &lb), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(sa, 3, &ub), DISP_E_BADINDEX);
    VARTYPE vt = 0;
    ASSERT_EQ(SafeArrayGetVartype(sa, &vt), S_OK);
    EXPECT_EQ(vt, c.vt);
    EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
  }
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, InvalidCreationsGiveNull) {
  SAFEARRAYBOUND b{2, 0};
  EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &b), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_NULL, 1, &b), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &b), nullptr);
  EXPECT_EQ(SafeArrayCreate(VT_I4, 1, nullptr), nullptr);
  EXPECT_EQ(SafeArrayCreate(0x7F, 1, &b), nullptr);
  SAFEARRAYBOUND huge[2] = {{0xFFFFFFFF, 0}, {0xFFFFFFFF, 0}};
  EXPECT_EQ(SafeArrayCreate(VT_R8, 2, huge), nullptr);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, LockCountsAndDestroyWhileLocked) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_UI1, 0, 4);
  ASSERT_NE(sa, nullptr);
  EXPECT_EQ(SafeArrayUnlock(sa), E_UNEXPECTED);
  void* data = nullptr;
  ASSERT_EQ(SafeArrayAccessData(sa, &data), S_OK);
  EXPECT_EQ(data, sa->pvData);
  ASSERT_EQ(SafeArrayLock(sa), S_OK);
  EXPECT_EQ(sa->cLocks, 2u);
  EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayDestroyData(sa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayDestroyDescriptor(sa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayRedim(sa, &sa->rgsabound[0]), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnaccessData(sa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(sa), DISP_E_ARRAYISLOCKED);
  EXPECT_EQ(SafeArrayUnlock(sa), S_OK);
  EXPECT_EQ(sa->cLocks, 0u);
  EXPECT_EQ(SafeArrayUnaccessData(sa), E_UNEXPECTED);
  EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
  EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
  EXPECT_EQ(SafeArrayLock(nullptr), E_INVALIDARG);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, ElementsAreBoundsCheckedAndLaidOutFirstIndexFastest) {
  SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, 10}};  // a(1..3, 10..11)
  SAFEARRAY* sa = SafeArrayCreate(VT_I4, 2, bounds);
  for (LONG j = 10; j <= 11; ++j) {
    for (LONG i = 1; i <= 3; ++i) {
      LONG idx[2] = {i, j};
      LONG value = i * 100 + j;
      ASSERT_EQ(SafeArrayPutElement(sa, idx, &value), S_OK);
    }
  }
  const LONG* data = static_cast<const LONG*>(sa->pvData);
  EXPECT_EQ(data[0], 110);
  EXPECT_EQ(data[1], 210);
  EXPECT_EQ(data[3], 111);
  LONG idx[2] = {3, 11};
  LONG out = 0;
  ASSERT_EQ(SafeArrayGetElement(sa, idx, &out), S_OK);
  EXPECT_EQ(out, 311);
  void* p = nullptr;
  ASSERT_EQ(SafeArrayPtrOfIndex(sa, idx, &p), S_OK);
  EXPECT_EQ(p, data + 5);
  const LONG bad[][2] = {{0, 10}, {4, 10}, {1, 9}, {1, 12}};
  for (const auto& b : bad) {
    LONG i2[2] = {b[0], b[1]};
    EXPECT_EQ(SafeArrayGetElement(sa, i2, &out), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayPutElement(sa, i2, &out), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayPtrOfIndex(sa, i2, &p), DISP_E_BADINDEX);
  }
  EXPECT_EQ(sa->cLocks, 0u);
  SafeArrayDestroy(sa);
}

TEST(SafeArray, StringElementsAreCopiedInAndOutAndReleased) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, 3);
  BSTR s = SysAllocString(u"hello");
  LONG i = 1;
  ASSERT_EQ(SafeArrayPutElement(sa, &i, s), S_OK);
  EXPECT_EQ(LiveBstrCount(), 2);
  BSTR other = SysAllocString(u"world");
  ASSERT_EQ(SafeArrayPutElement(sa, &i, other), S_OK);  // the old element is freed
  EXPECT_EQ(LiveBstrCount(), 3);
  BSTR got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(sa, &i, &got), S_OK);
  EXPECT_EQ(std::u16string(got), u"world");
  EXPECT_NE(got, static_cast<BSTR*>(sa->pvData)[1]);
  SysFreeString(got);
  SysFreeString(s);
  SysFreeString(other);
  {
    winplat::ScopedAllocationFault fault(AllocKind::SysString);
    EXPECT_EQ(SafeArrayGetElement(sa, &i, &got), E_OUTOFMEMORY);
  }
  EXPECT_EQ(LiveBstrCount(), 1);
  SafeArrayDestroy(sa);
  EXPECT_EQ(LiveBstrCount(), 0);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, InterfaceElementsAreCountedAndReleased) {
  CountedUnknown unk;
  SAFEARRAY* sa = SafeArrayCreateVector(VT_UNKNOWN, 0, 2);
  LONG i = 0;
  ASSERT_EQ(SafeArrayPutElement(sa, &i, &unk), S_OK);
  EXPECT_EQ(unk.refs, 2u);
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(sa, &copy), S_OK);
  EXPECT_EQ(unk.refs, 3u);
  IUnknown* got = nullptr;
  ASSERT_EQ(SafeArrayGetElement(copy, &i, &got), S_OK);
  EXPECT_EQ(got, &unk);
  EXPECT_EQ(unk.refs, 4u);
  got->Release();
  SafeArrayDestroy(copy);
  SafeArrayDestroy(sa);
  EXPECT_EQ(unk.refs, 1u);
}

TEST(SafeArray, CopyIsDeepAndCopyDataChecksShape) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 5, 2);
  static_cast<BSTR*>(sa->pvData)[0] = SysAllocString(u"a");
  static_cast<BSTR*>(sa->pvData)[1] = SysAllocString(u"bc");
  SAFEARRAY* copy = nullptr;
  ASSERT_EQ(SafeArrayCopy(sa, &copy), S_OK);
  EXPECT_EQ(LiveSafeArrayCount(), 2);
  EXPECT_EQ(LiveBstrCount(), 4);
  LONG lb;
  SafeArrayGetLBound(copy, 1, &lb);
  EXPECT_EQ(lb, 5);
  EXPECT_EQ(std::u16string(static_cast<BSTR*>(copy->pvData)[1]), u"bc");
  EXPECT_NE(static_cast<BSTR*>(copy->pvData)[1], static_cast<BSTR*>(sa->pvData)[1]);
  VARTYPE vt;
  ASSERT_EQ(SafeArrayGetVartype(copy, &vt), S_OK);
  EXPECT_EQ(vt, VT_BSTR);

  SysReAllocString(&static_cast<BSTR*>(sa->pvData)[0], u"new");
  ASSERT_EQ(SafeArrayCopyData(sa, copy), S_OK);
  EXPECT_EQ(std::u16string(static_cast<BSTR*>(copy->pvData)[0]), u"new");
  EXPECT_EQ(LiveBstrCount(), 4);
  SAFEARRAY* longer = SafeArrayCreateVector(VT_BSTR, 0, 3);
  EXPECT_EQ(SafeArrayCopyData(sa, longer), E_INVALIDARG);
  SAFEARRAY* ints = SafeArrayCreateVector(VT_I8, 0, 2);
  EXPECT_EQ(SafeArrayCopyData(sa, ints), E_INVALIDARG);
  SAFEARRAY* none = reinterpret_cast<SAFEARRAY*>(1);
  ASSERT_EQ(SafeArrayCopy(nullptr, &none), S_OK);
  EXPECT_EQ(none, nullptr);
  SafeArrayDestroy(ints);
  SafeArrayDestroy(longer);
  SafeArrayDestroy(copy);
  SafeArrayDestroy(sa);
  EXPECT_EQ(LiveBstrCount(), 0);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, DescriptorAndDataSeparately) {
  SAFEARRAY* sa = nullptr;
  ASSERT_EQ(SafeArrayAllocDescriptor(1, &sa), S_OK);
  EXPECT_EQ(SafeArrayAllocData(sa), E_INVALIDARG);  // no element size yet
  sa->cbElements = 2;
  sa->rgsabound[0] = {5, 0};
  ASSERT_EQ(SafeArrayAllocData(sa), S_OK);
  EXPECT_NE(sa->pvData, nullptr);
  ASSERT_EQ(SafeArrayDestroyData(sa), S_OK);
  EXPECT_EQ(sa->pvData, nullptr);
  ASSERT_EQ(SafeArrayDestroyDescriptor(sa), S_OK);
  EXPECT_EQ(SafeArrayAllocDescriptor(0, &sa), E_INVALIDARG);
  ASSERT_EQ(SafeArrayAllocDescriptorEx(VT_VARIANT, 1, &sa), S_OK);
  EXPECT_EQ(sa->cbElements, 16u);
  VARTYPE vt;
  ASSERT_EQ(SafeArrayGetVartype(sa, &vt), S_OK);
  EXPECT_EQ(vt, VT_VARIANT);
  SafeArrayDestroy(sa);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, RedimGrowsWithZeroesAndShrinkReleases) {
  SAFEARRAY* sa = SafeArrayCreateVector(VT_BSTR, 0, 3);
  for (int i = 0; i < 3; ++i) static_cast<BSTR*>(sa->pvData)[i] = SysAllocString(u"s");
  SAFEARRAYBOUND smaller{1, 0};
  ASSERT_EQ(SafeArrayRedim(sa, &smaller), S_OK);
  EXPECT_EQ(LiveBstrCount(), 1);
  SAFEARRAYBOUND bigger{4, 2};
  ASSERT_EQ(SafeArrayRedim(sa, &bigger), S_OK);
  LONG lb, ub;
  SafeArrayGetLBound(sa, 1, &lb);
  SafeArrayGetUBound(sa, 1, &ub);
  EXPECT_EQ(lb, 2);
  EXPECT_EQ(ub, 5);
  EXPECT_EQ(std::u16string(static_cast<BSTR*>(sa->pvData)[0]), u"s");
  EXPECT_EQ(static_cast<BSTR*>(sa->pvData)[3], nullptr);
  SafeArrayDestroy(sa);
  EXPECT_EQ(LiveBstrCount(), 0);
}

TEST(SafeArray, RedimOfADescriptorWithoutDataReleasesNothing) {
  // Bounds set by hand on a descriptor that has no data yet: shrinking finds no elements to
  // release, and the array then has data of the new size.
  SAFEARRAY* sa = nullptr;
  ASSERT_EQ(SafeArrayAllocDescriptorEx(VT_BSTR, 1, &sa), S_OK);
  sa->rgsabound[0] = {8, 0};
  SAFEARRAYBOUND smaller{3, 1};
  ASSERT_EQ(SafeArrayRedim(sa, &smaller), S_OK);
  ASSERT_NE(sa->pvData, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(static_cast<BSTR*>(sa->pvData)[i], nullptr);
  LONG ub = 0;
  ASSERT_EQ(SafeArrayGetUBound(sa, 1, &ub), S_OK);
  EXPECT_EQ(ub, 3);
  EXPECT_EQ(SafeArrayDestroy(sa), S_OK);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

TEST(SafeArray, InjectedFailureOnEveryAllocatingFunction) {
  SAFEARRAY* src = SafeArrayCreateVector(VT_I4, 0, 4);
  SAFEARRAYBOUND b{2, 0};
  struct Case {
    const char* name;
    uint32_t skip;
    std::function<bool()> fails;
  };
  SAFEARRAY* out = nullptr;
  const Case cases[] = {
      {"Create descriptor", 0, [&] { return SafeArrayCreate(VT_I4, 1, &b) == nullptr; }},
      {"Create data", 1, [&] { return SafeArrayCreate(VT_I4, 1, &b) == nullptr; }},
      {"CreateVector", 0, [&] { return SafeArrayCreateVector(VT_UI1, 0, 8) == nullptr; }},
      {"CreateVector data", 1, [&] { return SafeArrayCreateVector(VT_UI1, 0, 8) == nullptr; }},
      {"CreateEx", 0, [&] { return SafeArrayCreateEx(VT_I2, 1, &b, nullptr) == nullptr; }},
      {"AllocDescriptor", 0,
       [&] { return SafeArrayAllocDescriptor(1, &out) == E_OUTOFMEMORY && !out; }},
      {"AllocDescriptorEx", 0,
       [&] { return SafeArrayAllocDescriptorEx(VT_I4, 1, &out) == E_OUTOFMEMORY && !out; }},
      {"Copy descriptor", 0, [&] { return SafeArrayCopy(src, &out) == E_OUTOFMEMORY && !out; }},
      {"Copy data", 1, [&] { return SafeArrayCopy(src, &out) == E_OUTOFMEMORY && !out; }},
      {"Redim", 0, [&] { return SafeArrayRedim(src, &b) == E_OUTOFMEMORY; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    winplat::ScopedAllocationFault fault(AllocKind::SafeArray, c.skip);
    EXPECT_TRUE(c.fails());
    EXPECT_EQ(winplat::InjectedFailures(AllocKind::SafeArray), 1u);
    EXPECT_EQ(LiveSafeArrayCount(), 1);
  }
  EXPECT_EQ(src->rgsabound[0].cElements, 4u);
  SAFEARRAY* desc = nullptr;
  ASSERT_EQ(SafeArrayAllocDescriptorEx(VT_I4, 1, &desc), S_OK);
  desc->rgsabound[0] = b;
  {
    winplat::ScopedAllocationFault fault(AllocKind::SafeArray);
    EXPECT_EQ(SafeArrayAllocData(desc), E_OUTOFMEMORY);
  }
  SafeArrayDestroy(desc);
  SafeArrayDestroy(src);
  EXPECT_EQ(LiveSafeArrayCount(), 0);
}

}  // namespace
