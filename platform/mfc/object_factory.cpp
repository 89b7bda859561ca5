// Class factories of the module and the class-object and unload queries of DllGetClassObject
// and DllCanUnloadNow.
#include "afxctl.h"
#include "winplat/com_object.h"

COleObjectFactory::COleObjectFactory(REFCLSID clsid, const CRuntimeClass* pRuntimeClass,
                                     BOOL bMultiInstance, LPCSTR lpszProgID)
    : m_clsid(clsid),
      m_pRuntimeClass(pRuntimeClass),
      m_bMultiInstance(bMultiInstance),
      m_lpszProgID(lpszProgID),
      m_pModuleState(AfxGetStaticModuleState()) {
  // Appended, so that the list keeps the order of construction.
  COleObjectFactory** link = &m_pModuleState->m_pFactoryList;
  while (*link) link = &(*link)->m_pNextFactory;
  *link = this;
}

COleObjectFactory::~COleObjectFactory() {
  for (COleObjectFactory** link = &m_pModuleState->m_pFactoryList; *link;
       link = &(*link)->m_pNextFactory) {
    if (*link == this) {
      *link = m_pNextFactory;
      break;
    }
  }
}

CCmdTarget* COleObjectFactory::OnCreateObject() {
  CObject* object = m_pRuntimeClass->CreateObject();
  if (!object) return nullptr;
  if (!object->IsKindOf(RUNTIME_CLASS(CCmdTarget))) {
    delete object;
    return nullptr;
  }
  return static_cast<CCmdTarget*>(object);
}

STDMETHODIMP COleObjectFactory::QueryInterface(REFIID riid, void** ppv) {
  return winplat::com::QueryInterfaceOf<IClassFactory>(this, riid, ppv);
}

STDMETHODIMP_(ULONG) COleObjectFactory::AddRef() {
  return InternalAddRef();
}

STDMETHODIMP_(ULONG) COleObjectFactory::Release() {
  // The factory is a static object of the module: the count never deletes it.
  LONG n = InterlockedDecrement(&m_dwRef);
  return static_cast<ULONG>(n < 1 ? 1 : n);
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppv) {
  AFX_MANAGE_STATE(m_pModuleState);
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (pUnkOuter) return CLASS_E_NOAGGREGATION;
  CCmdTarget* object = nullptr;
  try {
    object = OnCreateObject();
  } catch (CException* e) {
    e->Delete();
    return E_OUTOFMEMORY;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  if (!object) return E_OUTOFMEMORY;
  HRESULT hr = object->ExternalQueryInterface(riid, ppv);
  object->InternalRelease();
  return hr;
}

STDMETHODIMP COleObjectFactory::LockServer(BOOL fLock) {
  AFX_MANAGE_STATE(m_pModuleState);
  AfxOleLockServer(fLock);
  return S_OK;
}

HRESULT AfxDllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  AfxEnsureModuleInitialized();
  for (COleObjectFactory* f = AfxGetModuleState()->m_pFactoryList; f; f = f->m_pNextFactory)
    if (f->GetClassID() == rclsid) return f->QueryInterface(riid, ppv);
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT AfxDllCanUnloadNow() {
  return AfxOleCanExitApp() ? S_OK : S_FALSE;
}

BOOL COleControlModule::InitInstance() {
  return CWinApp::InitInstance();
}
int COleControlModule::ExitInstance() {
  return CWinApp::ExitInstance();
}
