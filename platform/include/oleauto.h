// Owner: automation values.
#pragma once
#include "oaidl.h"

// Type-library loading and registration, and error-information functions.
#include "oleauto_typelib.h"
