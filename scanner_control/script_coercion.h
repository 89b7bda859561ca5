// Script argument coercion: the two functions with which the script twins bring their
// VARIANT arguments to the automation types of their typed twins' parameters. Both write
// one line of their own to the debugger output on every call.
#pragma once
#include "oaidl.h"

namespace brellix {

// When arg is a reference to a VARIANT (exactly VT_BYREF|VT_VARIANT), arg takes the value
// of the VARIANT it refers to, one level only: a string, object or array in it is
// duplicated for arg, so the referenced variable keeps its own. Any other argument, other
// references included, is left as it is. Applied only to the method's own copy of a by-value
// argument. A value that cannot be duplicated (a malformed array, a value of no automation
// type) leaves arg empty. Throws the framework's memory exception when the duplicate finds
// no memory.
void UnwrapVariantRef(VARIANT* arg);

// Converts arg in place to target through one 32-bit working number read from the old
// value (integers and BOOL by their bits, reals truncated toward zero, strings read as a
// decimal number; every other type, references and arrays included, gives 0). A value
// already of type target is left untouched. What the old value owned is released after the
// number was read. Stored: VT_I2 and VT_BOOL the low 16 bits, VT_UI1 the low 8 bits, VT_I4
// and VT_UI4 all 32, VT_BSTR a new empty string (null when it cannot be allocated, a valid
// empty string); only the target's width of the data area is written. Any other target
// leaves arg empty (VT_EMPTY). A null arg is left alone.
void CoerceVariantArg(VARIANT* arg, VARTYPE target);

}  // namespace brellix
