// Owner: COM runtime.
#pragma once
#include "oaidl.h"
