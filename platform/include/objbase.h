// COM base: the Windows API, IUnknown, automation records and the COM runtime functions.
#pragma once
#include "windows.h"
#include "unknwn.h"
#include "wtypes.h"
#include "oaidl.h"
#include "combaseapi.h"
#include "objidl.h"
