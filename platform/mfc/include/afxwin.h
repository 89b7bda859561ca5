// Control-framework windows: command targets with dispatch and message tables, windows,
// dialogs created from templates, the application object, device contexts and message
// boxes.
#pragma once
#include "afx.h"
#include "winuser.h"
#include "wingdi.h"

class CCmdTarget;
class CWnd;
struct AFX_DISPMAP;

// ---- Message tables ----------------------------------------------------------------------

// A handler of a message-table entry, by signature (AfxSig).
union AFX_PMSG {
  LRESULT (CWnd::*lwl)(WPARAM, LPARAM);
  void (CWnd::*vwl)(UINT, LPARAM);
};

// How a message-table entry's handler is called.
enum AfxSig : UINT {
  AfxSig_end = 0,
  AfxSig_lwl,   // LRESULT (WPARAM, LPARAM)
  AfxSig_vwl,   // void (UINT, LPARAM)
  AfxSig_verb,  // BOOL (LPMSG, HWND, LPCRECT): an OLE verb; nMessage holds the verb number
};

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                       \
 protected:                                         \
  static const AFX_MSGMAP* GetThisMessageMap();     \
  const AFX_MSGMAP* GetMessageMap() const override; \
                                                    \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                       \
  }                                                   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
    using ThisClass [[maybe_unused]] = theClass;      \
    typedef baseClass TheBaseClass;                   \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
#define END_MESSAGE_MAP()                                                                       \
  {                                                                                             \
    0, 0, 0, 0, AfxSig_end, {                                                                   \
      nullptr                                                                                   \
    }                                                                                           \
  }                                                                                             \
  }                                                                                             \
  ;                                                                                             \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                           \
  }

// ON_MESSAGE(message, memberFxn): LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
  {message,    0,                      \
   0,          0,                      \
   AfxSig_lwl, {.lwl = static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)}},

// ON_WM_SYSCOMMAND(): void OnSysCommand(UINT nID, LPARAM lParam).
#define ON_WM_SYSCOMMAND() \
  {WM_SYSCOMMAND,          \
   0,                      \
   0,                      \
   0,                      \
   AfxSig_vwl,             \
   {.vwl = static_cast<void (CWnd::*)(UINT, LPARAM)>(&ThisClass::OnSysCommand)}},

// ---- Command targets ---------------------------------------------------------------------

// The base of every framework object with tables: message table, dispatch table, and the
// reference count of the COM object it may be.
class CCmdTarget : public CObject {
  DECLARE_DYNAMIC(CCmdTarget)
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // The COM object's identity: reference counting and interface lookup.
  ULONG InternalAddRef();
  ULONG InternalRelease();
  ULONG ExternalAddRef() { return InternalAddRef(); }
  ULONG ExternalRelease() { return InternalRelease(); }
  HRESULT ExternalQueryInterface(REFIID iid, void** ppvObj);
  // The interface pointer for iid, not yet AddRef'ed; null when not supported.
  virtual void* GetInterface(REFIID iid);
  // Runs when the last reference goes: deletes the object.
  virtual void OnFinalRelease();

  virtual const AFX_DISPMAP* GetDispatchMap() const;
  static const AFX_DISPMAP* GetThisDispatchMap();

 protected:
  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();

  LONG m_dwRef = 1;
};

// ---- Windows -------------------------------------------------------------------------------

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
      : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};

// A window object: owns the association of its HWND with itself, and routes the window's
// messages through its message table.
class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
 public:
  CWnd() = default;
  ~CWnd() override;

  HWND GetSafeHwnd() const { return m_hWnd; }
  virtual BOOL DestroyWindow();
  virtual void DoDataExchange(CDataExchange* pDX);
  // The window object of a window of this thread (null when it has none).
  static CWnd* FromHandlePermanent(HWND hWnd);

  // Runs the handler of the message table for message; false when no entry handles it.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

  void OnSysCommand(UINT nID, LPARAM lParam);

  HWND m_hWnd = nullptr;

 protected:
  // The message being handled, for Default().
  LRESULT Default();
  BOOL Attach(HWND hWnd);
  HWND Detach();

  UINT m_nCurrentMessage = 0;
  WPARAM m_wCurrentParam = 0;
  LPARAM m_lCurrentParam = 0;

  friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()
};

// A dialog window created from a dialog template of the module's resources; modeless here.
class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)
 public:
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  ~CDialog() override;

  // Creates the window from the template (the constructor's when nIDTemplate is 0).
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  virtual BOOL OnInitDialog();

 protected:
  UINT m_nIDHelp;
  LPCWSTR m_lpszTemplateName;
  CWnd* m_pParentWnd;

  DECLARE_MESSAGE_MAP()
};

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Application ---------------------------------------------------------------------------

class CWinApp : public CCmdTarget {
  DECLARE_DYNAMIC(CWinApp)
 public:
  explicit CWinApp(LPCSTR lpszAppName = nullptr);
  ~CWinApp() override;
  virtual BOOL InitInstance();
  virtual int ExitInstance();

  LPCSTR m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
};

// Runs the module's InitInstance once (library entry); ExitInstance runs when the module
// unloads.
void AfxEnsureModuleInitialized();

// ---- GDI -----------------------------------------------------------------------------------

class CRect : public tagRECT {
 public:
  CRect() : tagRECT{0, 0, 0, 0} {}
  CRect(LONG l, LONG t, LONG r, LONG b) : tagRECT{l, t, r, b} {}
  CRect(const RECT& r) : tagRECT(r) {}  // NOLINT: converts like the framework's
  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  operator LPCRECT() const { return this; }
  operator LPRECT() { return this; }
};

class CGdiObject : public CObject {
 public:
  HGDIOBJ m_hObject = nullptr;
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
};

class CBrush : public CGdiObject {
 public:
  // A temporary brush object for a handle, valid until the next call on this thread.
  static CBrush* FromHandle(HBRUSH hBrush);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

// A device context wrapper; does not own the HDC it is attached to.
class CDC : public CObject {
 public:
  CDC() = default;
  explicit CDC(HDC hDC) : m_hDC(hDC), m_hAttribDC(hDC) {}
  void FillRect(LPCRECT lpRect, CBrush* pBrush);
  BOOL Ellipse(LPCRECT lpRect);
  BOOL Ellipse(int x1, int y1, int x2, int y2);
  HDC GetSafeHdc() const { return m_hDC; }

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
};

// ---- Message boxes -------------------------------------------------------------------------

int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = UINT(-1));
