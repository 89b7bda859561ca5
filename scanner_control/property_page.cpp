// The property page's construction, data exchange, class identifier and class factory with
// its registration.
#include "property_page.h"

IMPLEMENT_DYNCREATE(CBrellixPropPage, COlePropertyPage)

BEGIN_MESSAGE_MAP(CBrellixPropPage, COlePropertyPage)
END_MESSAGE_MAP()

// The factory's ProgID is written nowhere: a property page is registered without one.
IMPLEMENT_OLECREATE_EX(CBrellixPropPage, "BRELLIX.BrellixPropPage.1", 0x5b1e7c44, 0x3a2d, 0x4e8f,
                       0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f, 0x01)

CBrellixPropPage::CBrellixPropPage()
    : COlePropertyPage(IDD_PROPPAGE_BRELLIX, IDS_BRELLIX_PPG_CAPTION) {}

CBrellixPropPage::~CBrellixPropPage() = default;

void CBrellixPropPage::DoDataExchange(CDataExchange* pDX) {
  DDP_PostProcessing(pDX);
}

HRESULT CBrellixPropPage::GetClassID(LPCLSID pclsid) {
  if (!pclsid) return E_POINTER;
  *pclsid = guid;
  return S_OK;
}

BOOL CBrellixPropPage::CBrellixPropPageFactory::UpdateRegistry(BOOL bRegister) {
  if (bRegister)
    return AfxOleRegisterPropertyPageClass(AfxGetInstanceHandle(), m_clsid, IDS_BRELLIX_PPG, 0);
  return AfxOleUnregisterClass(m_clsid, nullptr);
}
