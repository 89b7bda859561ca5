// Self-registration helpers of the control module: the component categories that the control
// class implements (CATID_SafeForScripting, CATID_SafeForInitializing of objsafe.h).
#pragma once
#include "comcat.h"
#include "objsafe.h"

// Registers one component category with its description (cut to 127 characters), in locale
// 0x409, through the component-categories manager.
HRESULT CreateCategory(REFCATID catid, const OLECHAR* description);
// Records that the class implements the category.
HRESULT AddClassToCategory(REFCLSID clsid, REFCATID catid);
