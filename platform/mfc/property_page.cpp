// Property pages: the page's COM identity and the IPropertyPage protocol through which a
// property frame shows the page's dialog and applies its values to the frame's objects.
#include <cstring>
#include <new>

#include "afxctl.h"

namespace {

// Dialog base units of the templates' 8-point dialog font, as this platform lays dialogs
// out: a horizontal dialog unit is a quarter of 6 pixels, a vertical one an eighth of 13.
constexpr LONG kBaseUnitX = 6;
constexpr LONG kBaseUnitY = 13;

// The size in pixels of the dialog template id of the current resource module.
bool TemplateSize(UINT id, SIZE* size) {
  HINSTANCE instance = AfxGetResourceHandle();
  HRSRC info = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_DIALOG);
  if (!info || SizeofResource(instance, info) < sizeof(DLGTEMPLATE)) return false;
  HGLOBAL data = LoadResource(instance, info);
  auto* t = static_cast<const DLGTEMPLATE*>(data ? LockResource(data) : nullptr);
  if (!t) return false;
  size->cx = t->cx * kBaseUnitX / 4;
  size->cy = t->cy * kBaseUnitY / 8;
  return true;
}

// The string id of the current resource module in task memory (empty when the module has no
// such string); null when it cannot be allocated.
LPOLESTR TaskString(UINT id) {
  LPWSTR text = nullptr;
  int n = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
  if (n < 0 || !text) n = 0;
  auto* out = static_cast<LPOLESTR>(CoTaskMemAlloc((static_cast<size_t>(n) + 1) * sizeof(OLECHAR)));
  if (!out) return nullptr;
  if (n > 0) std::memcpy(out, text, static_cast<size_t>(n) * sizeof(OLECHAR));
  out[n] = 0;
  return out;
}

}  // namespace

IMPLEMENT_DYNAMIC(COlePropertyPage, CDialog)

BEGIN_MESSAGE_MAP(COlePropertyPage, CDialog)
END_MESSAGE_MAP()

COlePropertyPage::COlePropertyPage(UINT idDlg, UINT idCaption)
    : CDialog(idDlg, nullptr),
      m_nIDTemplate(idDlg),
      m_nIDCaption(idCaption),
      m_pModuleState(AfxGetModuleState()) {
  InterlockedIncrement(&m_pModuleState->m_nObjectCount);
}

COlePropertyPage::~COlePropertyPage() {
  if (m_hWnd) DestroyWindow();
  ReleaseObjects();
  if (m_pPageSite) m_pPageSite->Release();
  m_pPageSite = nullptr;
  InterlockedDecrement(&m_pModuleState->m_nObjectCount);
}

void COlePropertyPage::ReleaseObjects() {
  for (ULONG i = 0; i < m_nObjects; ++i) m_ppDisp[i]->Release();
  delete[] m_ppDisp;
  m_ppDisp = nullptr;
  m_nObjects = 0;
}

LPDISPATCH* COlePropertyPage::GetObjectArray(ULONG* pnObjects) {
  if (pnObjects) *pnObjects = m_nObjects;
  return m_ppDisp;
}

void COlePropertyPage::SetModifiedFlag(BOOL bModified) {
  BOOL was = m_bDirty;
  m_bDirty = bModified ? TRUE : FALSE;
  // The frame asks IsPageDirty when told, and enables its Apply button.
  if (m_bDirty && !was && m_pPageSite) m_pPageSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

void COlePropertyPage::OnSetPageSite() {}
void COlePropertyPage::OnObjectsChanged() {}
BOOL COlePropertyPage::OnHelp(LPCSTR) {
  return FALSE;
}

BOOL COlePropertyPage::OnInitDialog() {
  CDataExchange dx(this, FALSE);
  DoDataExchange(&dx);
  return CDialog::OnInitDialog();
}

void DDP_PostProcessing(CDataExchange*) {
  // The subset binds no property to a field (it has no DDP_ exchange functions), so a save
  // exchange never holds a value for the objects.
}

// ---- IUnknown ----------------------------------------------------------------------------

STDMETHODIMP COlePropertyPage::QueryInterface(REFIID riid, void** ppv) {
  return ExternalQueryInterface(riid, ppv);
}
STDMETHODIMP_(ULONG) COlePropertyPage::AddRef() {
  return ExternalAddRef();
}
STDMETHODIMP_(ULONG) COlePropertyPage::Release() {
  return ExternalRelease();
}

void* COlePropertyPage::GetInterface(REFIID iid) {
  if (iid == IID_IUnknown || iid == __uuidof(IPropertyPage))
    return static_cast<IPropertyPage*>(this);
  return nullptr;
}

// ---- IPropertyPage -----------------------------------------------------------------------

STDMETHODIMP COlePropertyPage::SetPageSite(IPropertyPageSite* pPageSite) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (pPageSite && m_pPageSite) return E_UNEXPECTED;
  if (pPageSite) pPageSite->AddRef();
  if (m_pPageSite) m_pPageSite->Release();
  m_pPageSite = pPageSite;
  OnSetPageSite();
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Activate(HWND hWndParent, LPCRECT pRect, BOOL) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pRect) return E_POINTER;
  if (m_hWnd) return E_UNEXPECTED;
  // A child of the frame's window; hidden until Show. Windows here have no position or
  // size, so pRect is only checked.
  HWND h = ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nIDTemplate), hWndParent,
                                &AfxDlgProc, reinterpret_cast<LPARAM>(this));
  if (!h) return E_FAIL;
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Deactivate() {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!m_hWnd) return E_UNEXPECTED;
  DestroyWindow();
  return S_OK;
}

STDMETHODIMP COlePropertyPage::GetPageInfo(PROPPAGEINFO* pPageInfo) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pPageInfo) return E_POINTER;
  std::memset(pPageInfo, 0, sizeof(*pPageInfo));
  pPageInfo->cb = sizeof(*pPageInfo);
  SIZE size{};
  if (!TemplateSize(m_nIDTemplate, &size)) return E_FAIL;
  LPOLESTR title = TaskString(m_nIDCaption);
  if (!title) return E_OUTOFMEMORY;
  pPageInfo->pszTitle = title;
  pPageInfo->size = size;
  return S_OK;
}

STDMETHODIMP COlePropertyPage::SetObjects(ULONG cObjects, IUnknown** ppUnk) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (cObjects && !ppUnk) return E_POINTER;
  ReleaseObjects();
  if (cObjects) {
    auto* objects = new (std::nothrow) LPDISPATCH[cObjects];
    if (!objects) return E_OUTOFMEMORY;
    HRESULT hr = S_OK;
    ULONG n = 0;
    for (; n < cObjects; ++n) {
      if (!ppUnk[n]) {
        hr = E_POINTER;
        break;
      }
      // The page reaches its objects' properties through automation.
      hr = ppUnk[n]->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&objects[n]));
      if (FAILED(hr)) break;
    }
    if (FAILED(hr)) {
      // A refused set leaves the page with no objects.
      for (ULONG i = 0; i < n; ++i) objects[i]->Release();
      delete[] objects;
      OnObjectsChanged();
      return hr == E_POINTER ? E_POINTER : E_NOINTERFACE;
    }
    m_ppDisp = objects;
    m_nObjects = cObjects;
  }
  OnObjectsChanged();
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Show(UINT nCmdShow) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!m_hWnd) return E_UNEXPECTED;
  ::ShowWindow(m_hWnd, static_cast<int>(nCmdShow));
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Move(LPCRECT pRect) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pRect) return E_POINTER;
  if (!m_hWnd) return E_UNEXPECTED;
  // Windows here have no position or size: nothing to move.
  return S_OK;
}

STDMETHODIMP COlePropertyPage::IsPageDirty() {
  return m_bDirty ? S_OK : S_FALSE;
}

STDMETHODIMP COlePropertyPage::Apply() {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!m_bDirty) return S_OK;
  if (m_nObjects == 0) return E_UNEXPECTED;
  // A save exchange hands the page's values to the objects; the page is then current.
  CDataExchange dx(this, TRUE);
  DoDataExchange(&dx);
  SetModifiedFlag(FALSE);
  return S_OK;
}

STDMETHODIMP COlePropertyPage::Help(LPCOLESTR pszHelpDir) {
  AFX_MANAGE_STATE(m_pModuleState);
  char dir[MAX_PATH] = "";
  if (pszHelpDir &&
      WideCharToMultiByte(CP_ACP, 0, pszHelpDir, -1, dir, MAX_PATH, nullptr, nullptr) == 0)
    return E_INVALIDARG;
  // Not handled by the page: the frame shows help from the page information.
  return OnHelp(dir) ? S_OK : E_NOTIMPL;
}

STDMETHODIMP COlePropertyPage::TranslateAccelerator(struct tagMSG* pMsg) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!pMsg) return E_POINTER;
  // No keyboard reaches windows here and the subset's pages have no accelerators: every
  // message is left to the frame.
  return S_FALSE;
}
