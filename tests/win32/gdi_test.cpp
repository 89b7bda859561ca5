// Recording device contexts: what is drawn, with which objects, and clip regions.
#include <gtest/gtest.h>

#include "windows.h"
#include "winplat/testing/gdi_recording.h"

namespace {

using winplat::GdiOperation;

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

class Gdi : public ::testing::Test {
 protected:
  void SetUp() override { dc_ = CreateCompatibleDC(nullptr); }
  void TearDown() override { DeleteDC(dc_); }
  HDC dc_ = nullptr;
};

TEST_F(Gdi, FillThenInscribedEllipseWithTheSelectedPenAndBrush) {
  HGDIOBJ white = GetStockObject(WHITE_BRUSH);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HPEN pen = CreatePen(PS_DASH, 2, RGB(0, 0, 255));
  ASSERT_TRUE(white && red && pen);
  // The defaults are the white brush and the black pen.
  EXPECT_EQ(SelectObject(dc_, red), white);
  EXPECT_EQ(SelectObject(dc_, pen), GetStockObject(BLACK_PEN));
  RECT bounds{10, 20, 110, 70};
  EXPECT_NE(FillRect(dc_, &bounds, static_cast<HBRUSH>(white)), 0);
  EXPECT_TRUE(Ellipse(dc_, bounds.left, bounds.top, bounds.right, bounds.bottom));
  EXPECT_TRUE(Rectangle(dc_, 1, 2, 3, 4));
  auto ops = winplat::RecordedOperations(dc_);
  ASSERT_EQ(ops.size(), 3u);
  EXPECT_EQ(ops[0].kind, GdiOperation::kFillRect);
  EXPECT_EQ(ops[0].brush, white);
  EXPECT_TRUE(Same(ops[0].rect, bounds));
  EXPECT_EQ(ops[1].kind, GdiOperation::kEllipse);
  EXPECT_EQ(ops[1].brush, red);
  EXPECT_EQ(ops[1].pen, pen);
  EXPECT_TRUE(Same(ops[1].rect, bounds));
  EXPECT_EQ(ops[2].kind, GdiOperation::kRectangle);
  EXPECT_TRUE(Same(ops[2].rect, RECT{1, 2, 3, 4}));
  winplat::ClearRecordedOperations(dc_);
  EXPECT_TRUE(winplat::RecordedOperations(dc_).empty());
  SelectObject(dc_, white);
  SelectObject(dc_, GetStockObject(BLACK_PEN));
  EXPECT_TRUE(DeleteObject(red));
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_FALSE(DeleteObject(red));
}

TEST_F(Gdi, InvalidObjectsAndDeviceContextsAreRefused) {
  RECT r{0, 0, 1, 1};
  HBRUSH gone = CreateSolidBrush(0);
  DeleteObject(gone);
  EXPECT_EQ(FillRect(dc_, &r, gone), 0);
  EXPECT_EQ(SelectObject(dc_, gone), nullptr);
  EXPECT_NE(FillRect(dc_, &r, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), 0);
  EXPECT_EQ(FillRect(dc_, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_EQ(winplat::RecordedOperations(dc_).size(), 1u);
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(CreatePen(42, 1, 0), nullptr);
  // Stock objects survive DeleteObject.
  HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  EXPECT_TRUE(DeleteObject(black));
  EXPECT_EQ(SelectObject(dc_, black), GetStockObject(WHITE_BRUSH));
  HDC other = winplat::CreateRecordingDC();
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_FALSE(DeleteDC(other));
  EXPECT_FALSE(Ellipse(other, 0, 0, 1, 1));
  EXPECT_EQ(SetTextAlign(other, TA_CENTER), static_cast<UINT>(GDI_ERROR));
  EXPECT_FALSE(TextOutW(dc_, 0, 0, nullptr, 3));
}

TEST_F(Gdi, TextOutRecordsTextPositionAndAlignment) {
  EXPECT_EQ(SetTextAlign(dc_, TA_CENTER | TA_BASELINE), static_cast<UINT>(TA_LEFT | TA_TOP));
  EXPECT_TRUE(TextOutW(dc_, 5, 6, u"Brellix!", 7));
  EXPECT_EQ(SetTextAlign(dc_, TA_RIGHT), static_cast<UINT>(TA_CENTER | TA_BASELINE));
  EXPECT_TRUE(TextOutW(dc_, 7, 8, u"", 0));
  auto ops = winplat::RecordedOperations(dc_);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, GdiOperation::kTextOut);
  EXPECT_EQ(ops[0].text, u"Brellix");
  EXPECT_EQ(ops[0].origin.x, 5);
  EXPECT_EQ(ops[0].origin.y, 6);
  EXPECT_EQ(ops[0].text_align, static_cast<UINT>(TA_CENTER | TA_BASELINE));
  EXPECT_EQ(ops[0].font, GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(ops[1].text, u"");
  EXPECT_EQ(ops[1].text_align, static_cast<UINT>(TA_RIGHT));
}

struct RegionCase {
  int x1, y1, x2, y2;
  int type;
  RECT box;
};

class Regions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Regions, RectangleIsOrderedAndTyped) {
  const RegionCase& c = GetParam();
  HRGN rgn = CreateRectRgn(c.x1, c.y1, c.x2, c.y2);
  ASSERT_NE(rgn, nullptr);
  RECT box{-1, -1, -1, -1};
  EXPECT_EQ(GetRgnBox(rgn, &box), c.type);
  EXPECT_TRUE(Same(box, c.box));
  RECT given{c.x1, c.y1, c.x2, c.y2};
  HRGN same = CreateRectRgnIndirect(&given);
  EXPECT_EQ(GetRgnBox(same, &box), c.type);
  EXPECT_TRUE(Same(box, c.box));
  DeleteObject(rgn);
  DeleteObject(same);
  EXPECT_EQ(GetRgnBox(rgn, &box), ERROR);
}

INSTANTIATE_TEST_SUITE_P(Cases, Regions,
                         ::testing::Values(RegionCase{0, 0, 10, 20, SIMPLEREGION, {0, 0, 10, 20}},
                                           RegionCase{10, 20, 0, 0, SIMPLEREGION, {0, 0, 10, 20}},
                                           RegionCase{-5, 3, 5, -3, SIMPLEREGION, {-5, -3, 5, 3}},
                                           RegionCase{4, 4, 4, 9, NULLREGION, {0, 0, 0, 0}},
                                           RegionCase{1, 2, 3, 2, NULLREGION, {0, 0, 0, 0}}));

TEST_F(Gdi, ClipRegionIsACopyAndIsRecordedWithEachOperation) {
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dc_, out), 0);
  HRGN clip = CreateRectRgn(1, 1, 50, 40);
  EXPECT_EQ(SelectClipRgn(dc_, clip), SIMPLEREGION);
  DeleteObject(clip);  // the DC keeps its own copy
  EXPECT_EQ(GetClipRgn(dc_, out), 1);
  RECT box;
  GetRgnBox(out, &box);
  EXPECT_TRUE(Same(box, RECT{1, 1, 50, 40}));
  EXPECT_TRUE(Ellipse(dc_, 0, 0, 9, 9));
  EXPECT_EQ(SelectClipRgn(dc_, nullptr), SIMPLEREGION);
  EXPECT_EQ(GetClipRgn(dc_, out), 0);
  EXPECT_TRUE(Ellipse(dc_, 0, 0, 9, 9));
  HRGN small = CreateRectRgn(2, 2, 3, 3);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(SelectObject(dc_, small)),
            static_cast<uintptr_t>(SIMPLEREGION));
  auto ops = winplat::RecordedOperations(dc_);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_TRUE(ops[0].clipped);
  EXPECT_TRUE(Same(ops[0].clip, RECT{1, 1, 50, 40}));
  EXPECT_FALSE(ops[1].clipped);
  EXPECT_EQ(GetClipRgn(dc_, small), 1);
  EXPECT_EQ(SelectClipRgn(dc_, reinterpret_cast<HRGN>(GetStockObject(WHITE_BRUSH))), ERROR);
  EXPECT_EQ(GetClipRgn(dc_, reinterpret_cast<HRGN>(GetStockObject(WHITE_BRUSH))), -1);
  DeleteObject(out);
  DeleteObject(small);
}

}  // namespace
