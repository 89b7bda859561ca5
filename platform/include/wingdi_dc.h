// Device contexts that record what is drawn (there is no display here), stock objects,
// brushes, pens and rectangular regions. winplat/testing/gdi_recording.h reads the record.
#pragma once
#include "minwindef.h"

#ifndef WINGDIAPI
#define WINGDIAPI extern "C" WINPLAT_EXPORT
#endif
#ifndef WINUSERAPI
#define WINUSERAPI extern "C" WINPLAT_EXPORT
#endif

typedef DWORD COLORREF;

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

// Pen styles.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

// Text alignment.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define TA_RTLREADING 256
#define GDI_ERROR (0xFFFFFFFFL)
#define HGDI_ERROR ((HANDLE)(LONG_PTR)-1)

// Region types (results of the region and clipping calls).
#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

// A memory device context; here every DC records what is drawn on it. hdc may be null.
WINGDIAPI HDC WINAPI CreateCompatibleDC(HDC hdc);
WINGDIAPI BOOL WINAPI DeleteDC(HDC hdc);
// Stock objects are never deleted (DeleteObject on one succeeds and does nothing).
WINGDIAPI HGDIOBJ WINAPI GetStockObject(int i);
WINGDIAPI HBRUSH WINAPI CreateSolidBrush(COLORREF color);
WINGDIAPI HPEN WINAPI CreatePen(int iStyle, int cWidth, COLORREF color);
WINGDIAPI BOOL WINAPI DeleteObject(HGDIOBJ ho);
// A brush, pen or font: returns the one it replaces (NULL on failure). A region: selects it
// as the clip region and returns the region type as a handle (HGDI_ERROR on failure).
WINGDIAPI HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h);

// hbr may also be a system color plus one, (HBRUSH)(COLOR_WINDOW + 1).
WINUSERAPI int WINAPI FillRect(HDC hDC, const RECT* lprc, HBRUSH hbr);
WINGDIAPI BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom);
WINGDIAPI BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom);
// Returns the previous alignment, or GDI_ERROR.
WINGDIAPI UINT WINAPI SetTextAlign(HDC hdc, UINT align);
WINGDIAPI UINT WINAPI GetTextAlign(HDC hdc);
WINGDIAPI BOOL WINAPI TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c);

// Rectangular regions. Coordinates are put in order; an empty rectangle is a NULLREGION.
WINGDIAPI HRGN WINAPI CreateRectRgn(int x1, int y1, int x2, int y2);
WINGDIAPI HRGN WINAPI CreateRectRgnIndirect(const RECT* lprect);
WINGDIAPI int WINAPI GetRgnBox(HRGN hrgn, LPRECT lprc);
// Copies the DC's clip region into hrgn: 1, 0 when the DC has none, -1 on error.
WINGDIAPI int WINAPI GetClipRgn(HDC hdc, HRGN hrgn);
// Sets the clip region to a copy of hrgn (NULL removes it); returns the region type.
WINGDIAPI int WINAPI SelectClipRgn(HDC hdc, HRGN hrgn);
