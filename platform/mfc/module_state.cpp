// The module's framework state, the guard that makes it current, the object and lock counts,
// and the application object's start and end.
#include "afxwin.h"
#include "winplat/modules.h"

namespace {

AFX_MODULE_STATE& StaticState() {
  static AFX_MODULE_STATE state;
  return state;
}

thread_local AFX_MODULE_STATE* t_currentState = nullptr;

// Runs ExitInstance when the module unloads; constructed after the application object, so it
// is destroyed before it.
struct ModuleExit {
  ~ModuleExit() {
    AFX_MODULE_STATE& s = StaticState();
    if (s.m_bInitialized && s.m_pCurrentWinApp) {
      AFX_MANAGE_STATE(&s);
      s.m_pCurrentWinApp->ExitInstance();
    }
    s.m_bInitialized = FALSE;
  }
};

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
  AFX_MODULE_STATE& s = StaticState();
  if (!s.m_hCurrentInstanceHandle) {
    HINSTANCE h = winplat::ModuleFromAddress(reinterpret_cast<const void*>(&StaticState));
    s.m_hCurrentInstanceHandle = h;
    s.m_hCurrentResourceHandle = h;
  }
  return &s;
}

AFX_MODULE_STATE* AfxGetModuleState() {
  return t_currentState ? t_currentState : AfxGetStaticModuleState();
}

HINSTANCE AfxGetInstanceHandle() {
  return AfxGetModuleState()->m_hCurrentInstanceHandle;
}
HINSTANCE AfxGetResourceHandle() {
  return AfxGetModuleState()->m_hCurrentResourceHandle;
}
CWinApp* AfxGetApp() {
  return AfxGetModuleState()->m_pCurrentWinApp;
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState) noexcept
    : m_pPrevModuleState(t_currentState) {
  t_currentState = pModuleState;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
  t_currentState = m_pPrevModuleState;
}

void AfxOleLockApp() {
  InterlockedIncrement(&AfxGetModuleState()->m_nObjectCount);
}
void AfxOleUnlockApp() {
  InterlockedDecrement(&AfxGetModuleState()->m_nObjectCount);
}

void AfxOleLockServer(BOOL bLock) {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  if (bLock)
    InterlockedIncrement(&s->m_nLockCount);
  else
    InterlockedDecrement(&s->m_nLockCount);
}

BOOL AfxOleCanExitApp() {
  AFX_MODULE_STATE* s = AfxGetModuleState();
  return s->m_nObjectCount == 0 && s->m_nLockCount == 0;
}

void AfxEnsureModuleInitialized() {
  AFX_MODULE_STATE* s = AfxGetStaticModuleState();
  if (s->m_bInitialized) return;
  s->m_bInitialized = TRUE;
  static ModuleExit exit_at_unload;
  (void)exit_at_unload;
  if (s->m_pCurrentWinApp) {
    AFX_MANAGE_STATE(s);
    s->m_pCurrentWinApp->InitInstance();
  }
}

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) {
  AFX_MODULE_STATE* s = AfxGetStaticModuleState();
  s->m_pCurrentWinApp = this;
  m_hInstance = s->m_hCurrentInstanceHandle;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE& s = StaticState();
  if (s.m_pCurrentWinApp == this) s.m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() {
  return TRUE;
}
int CWinApp::ExitInstance() {
  return 0;
}
