// CBrellixCtrl's construction and destruction and the framework operations it overrides.
#include <cstring>
#include "brellix_ctrl.h"
#include "one_dlg.h"

IMPLEMENT_DYNCREATE(CBrellixCtrl, COleControl)

BEGIN_MESSAGE_MAP(CBrellixCtrl, COleControl)
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

IMPLEMENT_OLECREATE_EX(CBrellixCtrl, "BRELLIX.BrellixCtrl.1", 0x5b1e7c43, 0x3a2d, 0x4e8f, 0x9c,
                       0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f, 0x01)

BEGIN_PROPPAGEIDS(CBrellixCtrl, 1)
PROPPAGEID(CLSID_BrellixPropPage)
END_PROPPAGEIDS(CBrellixCtrl)

// Invisible at run time, set client site first, inside-out, can't link inside, recompose on
// resize.
IMPLEMENT_OLECTLTYPE(CBrellixCtrl, IDS_BRELLIX,
                     OLEMISC_INVISIBLEATRUNTIME | OLEMISC_SETCLIENTSITEFIRST | OLEMISC_INSIDEOUT |
                         OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE)

namespace {
constexpr WORD kVersionMajor = 1;
constexpr WORD kVersionMinor = 0;
}  // namespace

CBrellixCtrl::CBrellixCtrl() {
  OutputDebugStringA("CBrellixCtrl: Performing initialization.\n");
  InitializeIIDs(&DIID__DBrellix, &DIID__DBrellixEvents);
  m_CachedImageData = nullptr;
  m_CachedImagePath = nullptr;
  std::memset(&m_DeviceParams, 0, sizeof(m_DeviceParams));
  std::memset(&m_PrintFont, 0, sizeof(m_PrintFont));
  SetDefaultParameters();
  m_pMessageWnd = new OneDlg(nullptr);
  // A window that cannot be created leaves the control without notifications; XStartUp then
  // hands the device a null window.
  m_pMessageWnd->Create(IDD_MESSAGE_WINDOW, nullptr);
  m_pMessageWnd->SetControl(this);
}

CBrellixCtrl::~CBrellixCtrl() {
  OutputDebugStringA("CBrellixCtrl: Performing clean up.\n");
  FreeAllLocalImages();
  FreeAllLocalSnippets();
  if (m_CachedImageData) VirtualFree(m_CachedImageData, 0, MEM_RELEASE);
  m_CachedImageData = nullptr;
  if (m_CachedImagePath) VirtualFree(m_CachedImagePath, 0, MEM_RELEASE);
  m_CachedImagePath = nullptr;
  if (m_pMessageWnd) {
    m_pMessageWnd->DestroyWindow();
    delete m_pMessageWnd;
    m_pMessageWnd = nullptr;
  }
}

void CBrellixCtrl::DoPropExchange(CPropExchange* pPX) {
  ExchangeVersion(pPX, MAKELONG(kVersionMinor, kVersionMajor));
  COleControl::DoPropExchange(pPX);
}

void CBrellixCtrl::OnResetState() {
  COleControl::OnResetState();
}

void CBrellixCtrl::OnDraw(CDC* pdc, const CRect& rcBounds, const CRect&) {
  pdc->FillRect(rcBounds, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));
  pdc->Ellipse(rcBounds);
}

HRESULT CBrellixCtrl::GetClassID(LPCLSID pclsid) {
  if (!pclsid) return E_POINTER;
  *pclsid = CLSID_Brellix;
  return S_OK;
}

DWORD CBrellixCtrl::GetControlFlags() {
  return COleControl::GetControlFlags() | OLECTLFLAG_WINDOWLESS_ACTIVATE;
}
