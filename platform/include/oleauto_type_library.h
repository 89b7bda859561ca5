// Type-library loading and registration, error information, and the type-information based
// IDispatch helpers. Included by oleauto.h.
#pragma once
#include "oaidl.h"

typedef enum tagREGKIND {
  REGKIND_DEFAULT = 0,  // as LoadTypeLib: no registration
  REGKIND_REGISTER,
  REGKIND_NONE
} REGKIND;

// Loads the type library of a module: szFile is the module's path, optionally followed by
// "\N" to name TYPELIB resource N (default 1).
STDAPI LoadTypeLib(LPCOLESTR szFile, ITypeLib** pptlib);
STDAPI LoadTypeLibEx(LPCOLESTR szFile, REGKIND regkind, ITypeLib** pptlib);
// Loads a registered library by LIBID and version, through its registered path.
STDAPI LoadRegTypeLib(REFGUID rguid, WORD wVerMajor, WORD wVerMinor, LCID lcid, ITypeLib** pptlib);
STDAPI QueryPathOfRegTypeLib(REFGUID guid, USHORT wMaj, USHORT wMin, LCID lcid,
                             LPBSTR lpbstrPathName);

// Registration under HKEY_CLASSES_ROOT (machine) or HKEY_CURRENT_USER\Software\Classes (user).
STDAPI RegisterTypeLib(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir);
STDAPI RegisterTypeLibForUser(ITypeLib* ptlib, LPCOLESTR szFullPath, LPCOLESTR szHelpDir);
STDAPI UnRegisterTypeLib(REFGUID libID, WORD wVerMajor, WORD wVerMinor, LCID lcid, SYSKIND syskind);
STDAPI UnRegisterTypeLibForUser(REFGUID libID, WORD wMajorVerNum, WORD wMinorVerNum, LCID lcid,
                                SYSKIND syskind);

// The calling thread's error information object.
STDAPI SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
STDAPI GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
STDAPI CreateErrorInfo(ICreateErrorInfo** pperrinfo);

// IDispatch through type information (ITypeInfo::GetIDsOfNames and ITypeInfo::Invoke).
STDAPI DispGetIDsOfNames(ITypeInfo* ptinfo, LPOLESTR* rgszNames, UINT cNames, DISPID* rgdispid);
STDAPI DispInvoke(void* _this, ITypeInfo* ptinfo, DISPID dispidMember, WORD wFlags,
                  DISPPARAMS* pparams, VARIANT* pvarResult, EXCEPINFO* pexcepinfo, UINT* puArgErr);
