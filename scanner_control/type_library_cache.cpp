// The control's type information: the registered BRELLIXLib 1.0 and the framework's cache.
#include "brellix_ctrl.h"

UINT CBrellixCtrl::GetTypeInfoCount() {
  return 1;
}

CTypeLibCache* CBrellixCtrl::GetTypeLibCache() {
  AFX_MANAGE_STATE(m_pModuleState);
  static CTypeLibCache cache;
  return &cache;
}

HRESULT CBrellixCtrl::GetTypeLib(LCID lcid, ITypeLib** ppTypeLib) {
  return LoadRegTypeLib(LIBID_BRELLIXLib, kBrellixLibMajor, kBrellixLibMinor, lcid, ppTypeLib);
}
