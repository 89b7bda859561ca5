// CBrellixPropPage: the scanner control's one property page. The control has no persistent
// property, so the page has no fields and edits nothing.
#pragma once
#include "afxctl.h"
#include "brellix_ids.h"

class CBrellixPropPage : public COlePropertyPage {
  DECLARE_DYNCREATE(CBrellixPropPage)
  DECLARE_OLECREATE_EX(CBrellixPropPage)

 public:
  CBrellixPropPage();

 protected:
  ~CBrellixPropPage() override;
  void DoDataExchange(CDataExchange* pDX) override;
  HRESULT GetClassID(LPCLSID pclsid) override;

  DECLARE_MESSAGE_MAP()
};
