// The module: one CRemitraModule object, the object map with RemitraCtl, the library's entry
// point and the exports that serve its class object, answer the unload test and register
// and unregister the library (its own script, the control's script, the type library).
#include "remitra_ctl.h"
#include "resource_ids.h"

class CRemitraModule : public ATL::CAtlDllModuleT<CRemitraModule> {
 public:
  DECLARE_REGISTRY_APPID_RESOURCEID(IDR_REMITRA, "{8088330C-60EE-4349-83B5-1826FE4FF67E}")

  // Every script may name the module's AppID.
  HRESULT AddCommonRGSReplacements(ATL::IRegistrarBase* pRegistrar) override {
    return pRegistrar->AddReplacement(u"APPID", GetAppId());
  }
};

CRemitraModule _AtlModule;

OBJECT_ENTRY_AUTO(CLSID_RemitraCtl, CRemitraCtl)

extern "C" WINPLAT_EXPORT BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD dwReason,
                                              LPVOID lpReserved) {
  return _AtlModule.DllMain(dwReason, lpReserved);
}

STDAPI DllCanUnloadNow(void) {
  return _AtlModule.DllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return _AtlModule.DllGetClassObject(rclsid, riid, ppv);
}

STDAPI DllRegisterServer(void) {
  return _AtlModule.DllRegisterServer();
}

STDAPI DllUnregisterServer(void) {
  return _AtlModule.DllUnregisterServer();
}
