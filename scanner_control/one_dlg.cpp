// The hidden message window: hands each device notification to the control.
#include "one_dlg.h"
#include "brellix_ctrl.h"

BEGIN_MESSAGE_MAP(OneDlg, CDialog)
ON_MESSAGE(WM_DEVICE_NOTIFY, OnDeviceNotify)
END_MESSAGE_MAP()

OneDlg::OneDlg(CWnd* pParent) : CDialog(IDD_MESSAGE_WINDOW, pParent) {
  OutputDebugStringA("BrellixCtrl: Message Window Constructor");
}

OneDlg::~OneDlg() {
  OutputDebugStringA("BrellixCtrl: Message Window Destructor");
  m_pControl = nullptr;
}

void OneDlg::DoDataExchange(CDataExchange*) {}

LRESULT OneDlg::OnDeviceNotify(WPARAM wParam, LPARAM lParam) {
  if (m_pControl) {
    // Keep the control alive while its events run: a sink may release it from inside one.
    CBrellixCtrl* control = m_pControl;
    control->InternalAddRef();
    control->OnDeviceMessage(static_cast<UINT>(wParam), static_cast<DWORD>(lParam));
    control->InternalRelease();
  }
  return 0;
}
