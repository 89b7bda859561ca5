// Component categories: the registration interface of the standard component-categories
// manager and the well-known category identifiers.
#pragma once
#include "wtypes.h"

// The built-in manager; CoCreateInstance creates it without a registry entry.
DEFINE_GUID(CLSID_StdComponentCategoriesMgr, 0x0002E005, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00,
            0x00, 0x00, 0x00, 0x46);

DEFINE_GUID(CATID_Insertable, 0x40FC6ED3, 0x2438, 0x11CF, 0xA3, 0xDB, 0x08, 0x00, 0x36, 0xF1, 0x25,
            0x02);
DEFINE_GUID(CATID_Control, 0x40FC6ED4, 0x2438, 0x11CF, 0xA3, 0xDB, 0x08, 0x00, 0x36, 0xF1, 0x25,
            0x02);
DEFINE_GUID(CATID_Programmable, 0x40FC6ED5, 0x2438, 0x11CF, 0xA3, 0xDB, 0x08, 0x00, 0x36, 0xF1,
            0x25, 0x02);

typedef struct tagCATEGORYINFO {
  CATID catid;
  LCID lcid;
  OLECHAR szDescription[128];
} CATEGORYINFO, *LPCATEGORYINFO;
static_assert(sizeof(CATEGORYINFO) == 276, "CATEGORYINFO layout");

struct ICatRegister : public IUnknown {
  STDMETHOD(RegisterCategories)(ULONG cCategories, CATEGORYINFO rgCategoryInfo[]) = 0;
  STDMETHOD(UnRegisterCategories)(ULONG cCategories, CATID rgcatid[]) = 0;
  STDMETHOD(RegisterClassImplCategories)(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) = 0;
  STDMETHOD(UnRegisterClassImplCategories)
  (REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) = 0;
  STDMETHOD(RegisterClassReqCategories)(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) = 0;
  STDMETHOD(UnRegisterClassReqCategories)(REFCLSID rclsid, ULONG cCategories, CATID rgcatid[]) = 0;
};
typedef ICatRegister* LPCATREGISTER;
WINPLAT_INTERFACE_IID(ICatRegister, 0x0002E012, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00,
                      0x00, 0x46);
