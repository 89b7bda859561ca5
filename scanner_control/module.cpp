// The control module: the application object and the exports through which COM and the
// registration tools reach it.
#include "brellix_ctrl.h"
#include "registration.h"

class CBrellixApp : public COleControlModule {
 public:
  CBrellixApp() : COleControlModule(nullptr) {}
  BOOL InitInstance() override { return COleControlModule::InitInstance(); }
  int ExitInstance() override { return COleControlModule::ExitInstance(); }
};

CBrellixApp theApp;

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllGetClassObject(rclsid, riid, ppv);
}

STDAPI DllCanUnloadNow() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  return AfxDllCanUnloadNow();
}

// Registers the type library, the control and property-page classes and the two safety
// categories of the control. A failure ends the registration at once; what was registered
// before it stays.
STDAPI DllRegisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_BRELLIXLib)) {
    AfxMessageBox("AfxOleRegisterTypeLib failed.", MB_OK);
    return SELFREG_E_TYPELIB;
  }
  if (!COleObjectFactoryEx::UpdateRegistryAll(TRUE)) {
    AfxMessageBox("COleObjectFactoryEx::UpdateRegistryAll failed", MB_OK);
    return SELFREG_E_CLASS;
  }
  if (FAILED(CreateCategory(CATID_SafeForScripting, u"Controls safely scriptable")))
    return SELFREG_E_CLASS;
  if (FAILED(CreateCategory(CATID_SafeForInitializing,
                            u"Controls safely initializable from persistent data")))
    return SELFREG_E_CLASS;
  if (FAILED(AddClassToCategory(CLSID_Brellix, CATID_SafeForScripting))) return SELFREG_E_CLASS;
  if (FAILED(AddClassToCategory(CLSID_Brellix, CATID_SafeForInitializing))) return SELFREG_E_CLASS;
  return S_OK;
}

// Removes the type library and the classes; the component categories, and the control's
// entries under them, stay registered.
STDAPI DllUnregisterServer() {
  AFX_MANAGE_STATE(AfxGetStaticModuleState());
  if (!AfxOleUnregisterTypeLib(LIBID_BRELLIXLib, kBrellixLibMajor, kBrellixLibMinor, 0))
    return SELFREG_E_TYPELIB;
  if (!COleObjectFactoryEx::UpdateRegistryAll(FALSE)) return SELFREG_E_CLASS;
  return S_OK;
}
