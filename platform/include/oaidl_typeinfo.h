// Type information interfaces; see oaidl.h.
#pragma once
