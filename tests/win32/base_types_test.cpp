// Windows widths and record layouts that every layer relies on.
#include <gtest/gtest.h>

#include <objbase.h>

TEST(BaseTypes, WindowsWidths) {
  EXPECT_EQ(sizeof(LONG), 4u);
  EXPECT_EQ(sizeof(ULONG), 4u);
  EXPECT_EQ(sizeof(HRESULT), 4u);
  EXPECT_EQ(sizeof(SHORT), 2u);
  EXPECT_EQ(sizeof(VARIANT_BOOL), 2u);
  EXPECT_EQ(sizeof(OLECHAR), 2u);
  EXPECT_EQ(sizeof(VARIANT), 16u);
  EXPECT_EQ(sizeof(LPARAM), sizeof(void*));
}

TEST(BaseTypes, ErrorCodesAndMacros) {
  EXPECT_EQ(static_cast<uint32_t>(E_INVALIDARG), 0x80070057u);
  EXPECT_EQ(static_cast<uint32_t>(DISP_E_TYPEMISMATCH), 0x80020005u);
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_OUTOFMEMORY), E_OUTOFMEMORY);
  EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

TEST(BaseTypes, UuidofFindsInterfaceIds) {
  EXPECT_TRUE(IsEqualIID(__uuidof(IDispatch), IID_IDispatch));
  EXPECT_FALSE(IsEqualIID(__uuidof(IUnknown), IID_IDispatch));
  EXPECT_EQ(IID_IDispatch.Data1, 0x00020400u);
}
