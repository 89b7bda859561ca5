// Identifiers of the scanner control: type library, interfaces, classes and resources.
#pragma once
#include "guiddef.h"

// Type library BRELLIXLib 1.0.
DEFINE_GUID(LIBID_BRELLIXLib, 0x5b1e7c40, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f,
            0x01);
constexpr unsigned short kBrellixLibMajor = 1;
constexpr unsigned short kBrellixLibMinor = 0;
// Dispatch interface _DBrellix and event interface _DBrellixEvents.
DEFINE_GUID(DIID__DBrellix, 0x5b1e7c41, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f,
            0x01);
DEFINE_GUID(DIID__DBrellixEvents, 0x5b1e7c42, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e,
            0x1f, 0x01);
// Coclass Brellix and the property page.
DEFINE_GUID(CLSID_Brellix, 0x5b1e7c43, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e, 0x1f,
            0x01);
DEFINE_GUID(CLSID_BrellixPropPage, 0x5b1e7c44, 0x3a2d, 0x4e8f, 0x9c, 0x61, 0x0a, 0x4d, 0x2b, 0x7e,
            0x1f, 0x01);

// Resources.
#define IDS_BRELLIX 1
#define IDS_BRELLIX_PPG 2
#define IDS_BRELLIX_PPG_CAPTION 200
#define IDB_BRELLIX 1
#define IDD_PROPPAGE_BRELLIX 200
#define IDD_MESSAGE_WINDOW 202

// The device library's notification message to the hidden window.
#define WM_DEVICE_NOTIFY (WM_APP + 10)
