// Device-context and brush wrappers, and the framework's message box.
#include "afxwin.h"

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
  thread_local CBrush temporary;
  temporary.m_hObject = hBrush;
  return &temporary;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
  ::FillRect(m_hDC, lpRect, pBrush ? static_cast<HBRUSH>(*pBrush) : nullptr);
}

BOOL CDC::Ellipse(LPCRECT lpRect) {
  return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) {
  return ::Ellipse(m_hDC, x1, y1, x2, y2);
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT) {
  CWinApp* app = AfxGetApp();
  return ::MessageBoxA(nullptr, lpszText, app && app->m_pszAppName ? app->m_pszAppName : "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
  char text[512];
  if (::LoadStringA(AfxGetResourceHandle(), nIDPrompt, text, sizeof(text)) <= 0) text[0] = '\0';
  return AfxMessageBox(text, nType, nIDHelp);
}
