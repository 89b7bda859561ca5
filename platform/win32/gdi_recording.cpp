// GDI objects and recording device contexts. Handles are numbers from one table: stock
// objects have fixed values, created objects and DCs get values that are never reused, so a
// deleted handle stays invalid.
#include <algorithm>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "winplat/testing/gdi_recording.h"
#include "winuser.h"

namespace winplat::gdi {
namespace {

enum class Kind { kBrush, kPen, kFont, kRegion };

struct Object {
  Kind kind;
  bool stock = false;
  COLORREF color = 0;
  int style = 0;
  int width = 0;
  RECT box{};  // a region's rectangle, in order; empty for a null region
};

struct DeviceContext {
  HBRUSH brush;
  HPEN pen;
  HFONT font;
  UINT text_align = TA_LEFT | TA_TOP | TA_NOUPDATECP;
  bool clipped = false;
  RECT clip{};
  std::vector<GdiRecord> records;
};

constexpr uintptr_t kStockBase = 0x100;
constexpr int kStockCount = 20;
constexpr uintptr_t kFirstCreated = 0x10000;
constexpr uintptr_t kSystemColorLimit = 32;  // (HBRUSH)(COLOR_x + 1)

struct Table {
  std::mutex mu;
  std::unordered_map<uintptr_t, Object> objects;
  std::unordered_map<uintptr_t, std::unique_ptr<DeviceContext>> dcs;
  uintptr_t next = kFirstCreated;
};

uintptr_t Value(const void* h) {
  return reinterpret_cast<uintptr_t>(h);
}

template <class H>
H Handle(uintptr_t v) {
  return reinterpret_cast<H>(v);
}

Table& TheTable() {
  static Table* t = [] {
    auto* table = new Table;  // never destroyed: handles may be used until the process ends
    auto stock = [&](int index, Kind kind, COLORREF color, int style) {
      Object o{kind, true, color, style, 1, {}};
      table->objects.emplace(kStockBase + static_cast<uintptr_t>(index), o);
    };
    stock(WHITE_BRUSH, Kind::kBrush, RGB(255, 255, 255), 0);
    stock(LTGRAY_BRUSH, Kind::kBrush, RGB(192, 192, 192), 0);
    stock(GRAY_BRUSH, Kind::kBrush, RGB(128, 128, 128), 0);
    stock(DKGRAY_BRUSH, Kind::kBrush, RGB(64, 64, 64), 0);
    stock(BLACK_BRUSH, Kind::kBrush, RGB(0, 0, 0), 0);
    stock(NULL_BRUSH, Kind::kBrush, 0, 1);
    stock(WHITE_PEN, Kind::kPen, RGB(255, 255, 255), PS_SOLID);
    stock(BLACK_PEN, Kind::kPen, RGB(0, 0, 0), PS_SOLID);
    stock(NULL_PEN, Kind::kPen, 0, PS_NULL);
    for (int f : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, DEVICE_DEFAULT_FONT,
                  SYSTEM_FIXED_FONT, DEFAULT_GUI_FONT})
      stock(f, Kind::kFont, 0, 0);
    stock(DC_BRUSH, Kind::kBrush, RGB(255, 255, 255), 0);
    stock(DC_PEN, Kind::kPen, RGB(0, 0, 0), PS_SOLID);
    return table;
  }();
  return *t;
}

uintptr_t StockValue(int index) {
  return kStockBase + static_cast<uintptr_t>(index);
}

Object* FindObject(Table& t, const void* h) {
  auto it = t.objects.find(Value(h));
  return it == t.objects.end() ? nullptr : &it->second;
}

DeviceContext* FindDC(Table& t, HDC hdc) {
  auto it = t.dcs.find(Value(hdc));
  return it == t.dcs.end() ? nullptr : it->second.get();
}

uintptr_t Add(Table& t, const Object& o) {
  uintptr_t v = t.next++;
  t.objects.emplace(v, o);
  return v;
}

RECT Ordered(int x1, int y1, int x2, int y2) {
  RECT r{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
  if (r.left == r.right || r.top == r.bottom) r = RECT{0, 0, 0, 0};
  return r;
}

int RegionType(const RECT& r) {
  return (r.left == r.right) ? NULLREGION : SIMPLEREGION;
}

GdiRecord Record(const DeviceContext& dc, GdiOperation kind) {
  GdiRecord r{};
  r.kind = kind;
  r.brush = dc.brush;
  r.pen = dc.pen;
  r.font = dc.font;
  r.text_align = dc.text_align;
  r.clipped = dc.clipped;
  r.clip = dc.clip;
  return r;
}

BOOL Shape(HDC hdc, GdiOperation kind, int left, int top, int right, int bottom) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  if (!dc) return FALSE;
  GdiRecord r = Record(*dc, kind);
  r.rect = RECT{left, top, right, bottom};
  dc->records.push_back(std::move(r));
  return TRUE;
}

HDC MakeDC() {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  auto dc = std::make_unique<DeviceContext>();
  dc->brush = Handle<HBRUSH>(StockValue(WHITE_BRUSH));
  dc->pen = Handle<HPEN>(StockValue(BLACK_PEN));
  dc->font = Handle<HFONT>(StockValue(SYSTEM_FONT));
  uintptr_t v = t.next++;
  t.dcs.emplace(v, std::move(dc));
  return Handle<HDC>(v);
}

}  // namespace
}  // namespace winplat::gdi

using namespace winplat::gdi;
using winplat::GdiOperation;
using winplat::GdiRecord;

HDC WINAPI CreateCompatibleDC(HDC) {
  return MakeDC();
}

BOOL WINAPI DeleteDC(HDC hdc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  return t.dcs.erase(Value(hdc)) ? TRUE : FALSE;
}

HGDIOBJ WINAPI GetStockObject(int i) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  if (i < 0 || i >= kStockCount || !t.objects.count(StockValue(i))) return nullptr;
  return Handle<HGDIOBJ>(StockValue(i));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  return Handle<HBRUSH>(Add(t, Object{Kind::kBrush, false, color & 0xFFFFFF, 0, 0, {}}));
}

HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color) {
  if (iStyle < PS_SOLID || iStyle > PS_INSIDEFRAME) return nullptr;
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  Object o{Kind::kPen, false, color & 0xFFFFFF, iStyle, std::max(cWidth, 0), {}};
  return Handle<HPEN>(Add(t, o));
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  Object* o = FindObject(t, ho);
  if (!o) return FALSE;
  if (!o->stock) t.objects.erase(Value(ho));
  return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  Object* o = FindObject(t, h);
  if (!dc || !o) return o && o->kind == Kind::kRegion ? HGDI_ERROR : nullptr;
  HGDIOBJ old = nullptr;
  switch (o->kind) {
    case Kind::kBrush:
      old = dc->brush;
      dc->brush = static_cast<HBRUSH>(h);
      return old;
    case Kind::kPen:
      old = dc->pen;
      dc->pen = static_cast<HPEN>(h);
      return old;
    case Kind::kFont:
      old = dc->font;
      dc->font = static_cast<HFONT>(h);
      return old;
    case Kind::kRegion:
      dc->clipped = true;
      dc->clip = o->box;
      return Handle<HGDIOBJ>(static_cast<uintptr_t>(RegionType(o->box)));
  }
  return nullptr;
}

int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr) {
  if (!lprc) return 0;
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hDC);
  if (!dc) return 0;
  uintptr_t v = Value(hbr);
  Object* o = FindObject(t, hbr);
  bool system_color = v > 0 && v <= kSystemColorLimit;
  if (!system_color && (!o || o->kind != Kind::kBrush)) return 0;
  GdiRecord r = Record(*dc, GdiOperation::kFillRect);
  r.rect = *lprc;
  r.brush = hbr;
  dc->records.push_back(std::move(r));
  return 1;
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  return Shape(hdc, GdiOperation::kEllipse, left, top, right, bottom);
}

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  return Shape(hdc, GdiOperation::kRectangle, left, top, right, bottom);
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  if (!dc) return GDI_ERROR;
  UINT old = dc->text_align;
  dc->text_align = align;
  return old;
}

UINT WINAPI GetTextAlign(HDC hdc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  return dc ? dc->text_align : GDI_ERROR;
}

BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  if (c < 0 || (c > 0 && !lpString)) return FALSE;
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  if (!dc) return FALSE;
  GdiRecord r = Record(*dc, GdiOperation::kTextOut);
  r.origin = POINT{x, y};
  if (c > 0) r.text.assign(lpString, static_cast<size_t>(c));
  dc->records.push_back(std::move(r));
  return TRUE;
}

HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  return Handle<HRGN>(Add(t, Object{Kind::kRegion, false, 0, 0, 0, Ordered(x1, y1, x2, y2)}));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect) {
  if (!lprect) return nullptr;
  return CreateRectRgn(lprect->left, lprect->top, lprect->right, lprect->bottom);
}

int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  Object* o = FindObject(t, hrgn);
  if (!o || o->kind != Kind::kRegion || !lprc) return ERROR;
  *lprc = o->box;
  return RegionType(o->box);
}

int WINAPI GetClipRgn(HDC hdc, HRGN hrgn) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  Object* o = FindObject(t, hrgn);
  if (!dc || !o || o->kind != Kind::kRegion) return -1;
  if (!dc->clipped) return 0;
  o->box = dc->clip;
  return 1;
}

int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  if (!dc) return ERROR;
  if (!hrgn) {
    dc->clipped = false;
    dc->clip = RECT{};
    return SIMPLEREGION;
  }
  Object* o = FindObject(t, hrgn);
  if (!o || o->kind != Kind::kRegion) return ERROR;
  dc->clipped = true;
  dc->clip = o->box;
  return RegionType(o->box);
}

namespace winplat {

HDC CreateRecordingDC() {
  return MakeDC();
}

std::vector<GdiRecord> RecordedOperations(HDC hdc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  DeviceContext* dc = FindDC(t, hdc);
  return dc ? dc->records : std::vector<GdiRecord>();
}

void ClearRecordedOperations(HDC hdc) {
  Table& t = TheTable();
  std::lock_guard<std::mutex> lock(t.mu);
  if (DeviceContext* dc = FindDC(t, hdc)) dc->records.clear();
}

}  // namespace winplat
