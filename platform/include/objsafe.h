// Object safety for scripting hosts: IObjectSafety, its option bits and the two safety
// component categories.
#pragma once
#include "unknwn.h"

#define INTERFACESAFE_FOR_UNTRUSTED_CALLER 0x00000001
#define INTERFACESAFE_FOR_UNTRUSTED_DATA 0x00000002
#define INTERFACE_USES_DISPEX 0x00000004
#define INTERFACE_USES_SECURITY_MANAGER 0x00000008

DEFINE_GUID(CATID_SafeForScripting, 0x7DD95801, 0x9882, 0x11CF, 0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C,
            0x42, 0xC4);
DEFINE_GUID(CATID_SafeForInitializing, 0x7DD95802, 0x9882, 0x11CF, 0x9F, 0xA9, 0x00, 0xAA, 0x00,
            0x6C, 0x42, 0xC4);

struct IObjectSafety : public IUnknown {
  STDMETHOD(GetInterfaceSafetyOptions)
  (REFIID riid, DWORD* pdwSupportedOptions, DWORD* pdwEnabledOptions) = 0;
  STDMETHOD(SetInterfaceSafetyOptions)
  (REFIID riid, DWORD dwOptionSetMask, DWORD dwEnabledOptions) = 0;
};
typedef IObjectSafety* LPOBJECTSAFETY;
WINPLAT_INTERFACE_IID(IObjectSafety, 0xCB5BDC81, 0x93C1, 0x11CF, 0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C,
                      0xD0, 0x64);
