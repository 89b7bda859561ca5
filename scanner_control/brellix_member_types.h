// The expansions of the columns of brellix_members.h that more than one of its uses needs.
#pragma once
#include "oaidl.h"

// A parameter's type library type by its VTS_ name.
#define BRELLIX_VT_I2 VT_I2
#define BRELLIX_VT_I4 VT_I4
#define BRELLIX_VT_INT VT_INT
#define BRELLIX_VT_BOOL VT_BOOL
#define BRELLIX_VT_BSTR VT_BSTR
#define BRELLIX_VT_VARIANT VT_VARIANT
#define BRELLIX_VT_PI2 (VT_I2 | VT_BYREF)
#define BRELLIX_VT_PI4 (VT_I4 | VT_BYREF)
#define BRELLIX_VT_PINT (VT_INT | VT_BYREF)
#define BRELLIX_VT_PBOOL (VT_BOOL | VT_BYREF)
#define BRELLIX_VT_PBSTR (VT_BSTR | VT_BYREF)
#define BRELLIX_VT_PVARIANT (VT_VARIANT | VT_BYREF)

// A parameter's type library flags by its direction.
#define BRELLIX_FLAGS_In PARAMFLAG_FIN
#define BRELLIX_FLAGS_Out PARAMFLAG_FOUT
#define BRELLIX_FLAGS_InOut (PARAMFLAG_FIN | PARAMFLAG_FOUT)

// A parameter as the type library describes it.
#define BRELLIX_TYPE_LIBRARY_PARAM(name, type_library_type, other_type, direction) \
  {u"" #name, BRELLIX_VT_##type_library_type, BRELLIX_FLAGS_##direction},

// A member's help string from its help column and its type library name.
#define BRELLIX_HELP(help, name) BRELLIX_HELP_##help(name)
#define BRELLIX_HELP_NoHelp(name) nullptr
#define BRELLIX_HELP_Help(name) u"method " #name
#define BRELLIX_HELP_HelpAs(word) u"method " #word BRELLIX_DROP
#define BRELLIX_DROP(...)

// An event argument's C++ type by its event table code: a by-reference argument is the
// firer's 32-bit variable.
#define BRELLIX_EVENT_ARG_PUI4 ULONG*
#define BRELLIX_EVENT_ARG_PBOOL ULONG*
#define BRELLIX_EVENT_ARG_BOOL BOOL
#define BRELLIX_EVENT_ARG_UI4 ULONG
#define BRELLIX_EVENT_ARG_I4 LONG

// A row's parameter column without its parentheses.
#define BRELLIX_UNWRAP(...) __VA_ARGS__
