// OneDlg: the hidden message window on which the device library's notifications arrive.
#pragma once
#include "afxwin.h"

class CBrellixCtrl;

class OneDlg : public CDialog {
 public:
  explicit OneDlg(CWnd* pParent = nullptr);
  ~OneDlg() override;

  // The control that notifications are handed to.
  void SetControl(CBrellixCtrl* control) { m_pControl = control; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  LRESULT OnDeviceNotify(WPARAM wParam, LPARAM lParam);

  CBrellixCtrl* m_pControl = nullptr;

  DECLARE_MESSAGE_MAP()
};
