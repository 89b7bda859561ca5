// The module: one CRemitraModule object, the object map with RemitraCtl, and the exports
// that serve its class object and answer the unload test.
#include "RemitraCtl.h"

class CRemitraModule : public ATL::CAtlDllModuleT<CRemitraModule> {};

CRemitraModule _AtlModule;

OBJECT_ENTRY_AUTO(CLSID_RemitraCtl, CRemitraCtl)

STDAPI DllCanUnloadNow(void) {
  return _AtlModule.DllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return _AtlModule.DllGetClassObject(rclsid, riid, ppv);
}
