// Command targets, windows and dialogs: the association of HWNDs with window objects and the
// routing of messages through message tables.
#include <unordered_map>
#include "afxdisp.h"

// ---- Command targets -------------------------------------------------------------------

const CRuntimeClass CCmdTarget::classCCmdTarget = {
    "CCmdTarget", static_cast<int>(sizeof(CCmdTarget)), 0xFFFF, nullptr, &CObject::GetThisClass};
const CRuntimeClass* CCmdTarget::GetThisClass() {
  return &classCCmdTarget;
}
const CRuntimeClass* CCmdTarget::GetRuntimeClass() const {
  return &classCCmdTarget;
}

ULONG CCmdTarget::InternalAddRef() {
  return static_cast<ULONG>(InterlockedIncrement(&m_dwRef));
}

ULONG CCmdTarget::InternalRelease() {
  LONG n = InterlockedDecrement(&m_dwRef);
  if (n == 0) OnFinalRelease();
  return static_cast<ULONG>(n);
}

HRESULT CCmdTarget::ExternalQueryInterface(REFIID iid, void** ppvObj) {
  if (!ppvObj) return E_POINTER;
  *ppvObj = GetInterface(iid);
  if (!*ppvObj) return E_NOINTERFACE;
  InternalAddRef();
  return S_OK;
}

void* CCmdTarget::GetInterface(REFIID) {
  return nullptr;
}

void CCmdTarget::OnFinalRelease() {
  // Far below zero while the object is destroyed, so that a reference taken and dropped by
  // its destruction (a released sink calling back) cannot delete it a second time.
  m_dwRef = -(1 << 30);
  delete this;
}

const AFX_DISPMAP* CCmdTarget::GetDispatchMap() const {
  return GetThisDispatchMap();
}

const AFX_DISPMAP* CCmdTarget::GetThisDispatchMap() {
  static constexpr int16_t kNone[1] = {-1};
  static constexpr AFX_DISPMAP kMap = {nullptr, nullptr, 0, kNone, 0};
  return &kMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
  return GetThisMessageMap();
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY kEntries[] = {{0, 0, 0, 0, AfxSig_end, {nullptr}}};
  static const AFX_MSGMAP kMap = {nullptr, kEntries};
  return &kMap;
}

// ---- Windows ----------------------------------------------------------------------------

namespace {

// Windows belong to the thread that created them, and so do their window objects.
std::unordered_map<HWND, CWnd*>& HandleMap() {
  thread_local std::unordered_map<HWND, CWnd*> map;
  return map;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::~CWnd() {
  if (m_hWnd) {
    HWND h = Detach();
    ::DestroyWindow(h);
  }
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
  auto& map = HandleMap();
  auto it = map.find(hWnd);
  return it == map.end() ? nullptr : it->second;
}

BOOL CWnd::Attach(HWND hWnd) {
  if (!hWnd || m_hWnd) return FALSE;
  HandleMap()[hWnd] = this;
  m_hWnd = hWnd;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) HandleMap().erase(h);
  m_hWnd = nullptr;
  return h;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND h = Detach();
  return ::DestroyWindow(h);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map;
       map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->nSig != AfxSig_end; ++e) {
      if (e->nMessage != message) continue;
      switch (e->nSig) {
        case AfxSig_lwl: {
          *pResult = (this->*(e->pfn.lwl))(wParam, lParam);
          return TRUE;
        }
        case AfxSig_vwl: {
          (this->*(e->pfn.vwl))(static_cast<UINT>(wParam), lParam);
          *pResult = 0;
          return TRUE;
        }
        default:
          break;
      }
    }
  }
  return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return m_hWnd ? ::DefWindowProcW(m_hWnd, message, wParam, lParam) : 0;
}

LRESULT CWnd::Default() {
  return DefWindowProc(m_nCurrentMessage, m_wCurrentParam, m_lCurrentParam);
}

void CWnd::OnSysCommand(UINT, LPARAM) {
  Default();
}

// ---- Dialogs ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate),
      m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)),
      m_pParentWnd(pParentWnd) {}

CDialog::~CDialog() {
  if (m_hWnd) DestroyWindow();
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  if (m_hWnd) return FALSE;
  LPCWSTR name = nIDTemplate ? MAKEINTRESOURCEW(nIDTemplate) : m_lpszTemplateName;
  if (pParentWnd) m_pParentWnd = pParentWnd;
  HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  HWND h = ::CreateDialogParamW(AfxGetResourceHandle(), name, parent, &AfxDlgProc,
                                reinterpret_cast<LPARAM>(this));
  if (!h) return FALSE;
  if (!m_hWnd) Attach(h);
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  return TRUE;
}

// The dialog procedure of every framework dialog: WM_INITDIALOG ties the window to its object;
// every later message goes through the object's message table.
INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* dlg = reinterpret_cast<CDialog*>(lParam);
    if (!dlg) return FALSE;
    dlg->Attach(hWnd);
    return dlg->OnInitDialog();
  }
  CWnd* wnd = CWnd::FromHandlePermanent(hWnd);
  if (!wnd) return FALSE;
  UINT prevMessage = wnd->m_nCurrentMessage;
  WPARAM prevW = wnd->m_wCurrentParam;
  LPARAM prevL = wnd->m_lCurrentParam;
  wnd->m_nCurrentMessage = message;
  wnd->m_wCurrentParam = wParam;
  wnd->m_lCurrentParam = lParam;
  LRESULT result = 0;
  BOOL handled = wnd->OnWndMsg(message, wParam, lParam, &result);
  // The handler may have destroyed the window object; touch it only when it still exists.
  if (CWnd::FromHandlePermanent(hWnd) == wnd) {
    wnd->m_nCurrentMessage = prevMessage;
    wnd->m_wCurrentParam = prevW;
    wnd->m_lCurrentParam = prevL;
  }
  if (!handled) return FALSE;
  if (message == WM_DESTROY || message == WM_NCDESTROY) return TRUE;
  ::SetWindowLongPtrW(hWnd, DWLP_MSGRESULT, result);
  return TRUE;
}
