// OLE: COM base, OLE Automation functions and the OLE document interfaces.
#pragma once
#include "objbase.h"
#include "oleauto.h"
#include "oleidl.h"
