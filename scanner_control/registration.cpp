// Registration of the control class and of the component categories it implements.
#include "registration.h"

#include "brellix_ctrl.h"

namespace {

// The control's misc status, as its IOleObject answers it.
constexpr DWORD kBrellixMiscStatus = OLEMISC_INVISIBLEATRUNTIME | OLEMISC_SETCLIENTSITEFIRST |
                                     OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE |
                                     OLEMISC_RECOMPOSEONRESIZE;
static_assert(kBrellixMiscStatus == 0x20491);

constexpr size_t kDescriptionChars = sizeof(CATEGORYINFO::szDescription) / sizeof(OLECHAR);

HRESULT CategoryManager(ICatRegister** manager) {
  *manager = nullptr;
  return CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER,
                          IID_ICatRegister, reinterpret_cast<void**>(manager));
}

}  // namespace

BOOL CBrellixCtrl::CBrellixCtrlFactory::UpdateRegistry(BOOL bRegister) {
  if (bRegister)
    return AfxOleRegisterControlClass(AfxGetInstanceHandle(), m_clsid, m_lpszProgID, IDS_BRELLIX,
                                      IDB_BRELLIX, afxRegInsertable | afxRegApartmentThreading,
                                      kBrellixMiscStatus, LIBID_BRELLIXLib, kBrellixLibMajor,
                                      kBrellixLibMinor);
  return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
}

HRESULT CreateCategory(REFCATID catid, const OLECHAR* description) {
  ICatRegister* manager = nullptr;
  HRESULT hr = CategoryManager(&manager);
  if (FAILED(hr)) return hr;
  CATEGORYINFO info{};
  info.catid = catid;
  info.lcid = 0x409;
  size_t n = 0;
  if (description)
    while (n < kDescriptionChars - 1 && description[n] != 0) {
      info.szDescription[n] = description[n];
      ++n;
    }
  info.szDescription[n] = 0;
  hr = manager->RegisterCategories(1, &info);
  manager->Release();
  return hr;
}

HRESULT AddClassToCategory(REFCLSID clsid, REFCATID catid) {
  ICatRegister* manager = nullptr;
  HRESULT hr = CategoryManager(&manager);
  if (FAILED(hr)) return hr;
  CATID ids[1] = {catid};
  hr = manager->RegisterClassImplCategories(clsid, 1, ids);
  manager->Release();
  return hr;
}
