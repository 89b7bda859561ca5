// The Windows API subset: base types, errors, memory, code pages, windows and messages, GDI,
// registry, modules and their version resources, and debugger output.
#pragma once
#include "minwindef.h"
#include "winerror.h"
#include "errhandlingapi.h"
#include "processthreadsapi.h"
#include "synchapi.h"
#include "winbase.h"
#include "memoryapi.h"
#include "stringapiset.h"
#include "winnls.h"
#include "fileapi.h"
#include "debugapi.h"
#include "libloaderapi.h"
#include "winver.h"
#include "winuser.h"
#include "wingdi.h"
#include "winreg.h"
