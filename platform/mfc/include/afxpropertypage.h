// Control-framework property pages: a dialog from a template of the module's resources that
// a property frame drives through IPropertyPage. afxctl.h includes this header.
#pragma once
#include "afxwin.h"
#include "ocidl.h"

// The base of a control's property page. One COM object with IPropertyPage; every interface
// method runs in the module state of the page's module. The page's window exists from
// Activate to Deactivate, as a hidden child of the frame's window until Show shows it.
class COlePropertyPage : public CDialog, public IPropertyPage {
  DECLARE_DYNAMIC(COlePropertyPage)
 public:
  // idDlg: the page's dialog template; idCaption: the string that titles the page.
  COlePropertyPage(UINT idDlg, UINT idCaption);
  ~COlePropertyPage() override;

  // The objects of the last SetObjects, as IDispatch (not AddRef'ed); *pnObjects their count.
  LPDISPATCH* GetObjectArray(ULONG* pnObjects);
  // Marks the page changed (the frame learns of it through its site) or current.
  void SetModifiedFlag(BOOL bModified = TRUE);
  BOOL IsModified() const { return m_bDirty; }
  LPPROPERTYPAGESITE GetPageSite() const { return m_pPageSite; }

  // The page's class identifier.
  virtual HRESULT GetClassID(LPCLSID pclsid) = 0;
  // Called after SetPageSite has stored the new site (null when the frame released it).
  virtual void OnSetPageSite();
  // Called after SetObjects has stored the new objects.
  virtual void OnObjectsChanged();
  // Shows the page's help; FALSE lets the frame show help from the page information.
  virtual BOOL OnHelp(LPCSTR lpszHelpDir);
  // Fills the page's fields from the objects (a load exchange), then the dialog's default.
  BOOL OnInitDialog() override;

  // IUnknown
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  void* GetInterface(REFIID iid) override;

  // IPropertyPage
  STDMETHOD(SetPageSite)(IPropertyPageSite* pPageSite) override;
  STDMETHOD(Activate)(HWND hWndParent, LPCRECT pRect, BOOL bModal) override;
  STDMETHOD(Deactivate)() override;
  STDMETHOD(GetPageInfo)(PROPPAGEINFO* pPageInfo) override;
  STDMETHOD(SetObjects)(ULONG cObjects, IUnknown** ppUnk) override;
  STDMETHOD(Show)(UINT nCmdShow) override;
  STDMETHOD(Move)(LPCRECT pRect) override;
  STDMETHOD(IsPageDirty)() override;
  STDMETHOD(Apply)() override;
  STDMETHOD(Help)(LPCOLESTR pszHelpDir) override;
  STDMETHOD(TranslateAccelerator)(struct tagMSG* pMsg) override;

 protected:
  UINT m_nIDTemplate;
  UINT m_nIDCaption;
  AFX_MODULE_STATE* m_pModuleState;

  DECLARE_MESSAGE_MAP()

 private:
  void ReleaseObjects();

  IPropertyPageSite* m_pPageSite = nullptr;
  LPDISPATCH* m_ppDisp = nullptr;  // the objects, each AddRef'ed; heap array of m_nObjects
  ULONG m_nObjects = 0;
  BOOL m_bDirty = FALSE;
};

// The last step of a property page's DoDataExchange: hands the exchanged property values to
// the page's objects when the exchange saves.
void DDP_PostProcessing(CDataExchange* pDX);
