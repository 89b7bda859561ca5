// Identifiers of the test server module (libcom_test_server.so).
#pragma once
#include "objbase.h"

// The one class the module serves; its objects implement IPersist and answer this CLSID.
DEFINE_GUID(CLSID_ComTestObject, 0x5B0C7E21, 0x3F4A, 0x4C8E, 0x9D, 0x21, 0x7A, 0x1B, 0x2C, 0x3D,
            0x4E, 0x5F);
