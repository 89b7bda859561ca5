// The type library BRELLIXLib 1.0: _DBrellix (hidden, dispatch-only), _DBrellixEvents and the
// control class Brellix. The members come from brellix_members.h, in its order.
#include "type_library.h"
#include "brellix_ids.h"
#include "brellix_member_types.h"

const winplat::TypeLibData kBrellixTypeLib = {
    winplat::kTypeLibFormat,
    LIBID_BRELLIXLib,
    kBrellixLibMajor,
    kBrellixLibMinor,
    0x409,
    u"BRELLIXLib",
    u"Brellix ActiveX Control module",
    0,
    {
        {TKIND_DISPATCH,
         &DIID__DBrellix,
         u"_DBrellix",
         u"Dispatch interface for Brellix Control",
         TYPEFLAG_FHIDDEN | TYPEFLAG_FDISPATCHABLE,
         &IID_IDispatch,
         {
#define BRELLIX_METHOD_AS(dispid, type_library_name, name, result, help, params) \
  {dispid, u"" #type_library_name,  INVOKE_FUNC,                                 \
   result, {BRELLIX_UNWRAP params}, BRELLIX_HELP(help, type_library_name)},
#define BRELLIX_PARAM BRELLIX_TYPE_LIBRARY_PARAM
#include "brellix_members.h"
         }},
        {TKIND_DISPATCH,
         &DIID__DBrellixEvents,
         u"_DBrellixEvents",
         u"Event interface for Brellix Control",
         TYPEFLAG_FDISPATCHABLE,
         &IID_IDispatch,
         {
#define BRELLIX_EVENT(dispid, name, help, params) \
  {dispid, u"" #name, INVOKE_FUNC, VT_EMPTY, {BRELLIX_UNWRAP params}, BRELLIX_HELP(help, name)},
#define BRELLIX_PARAM BRELLIX_TYPE_LIBRARY_PARAM
#include "brellix_members.h"
         }},
        {TKIND_COCLASS,
         &CLSID_Brellix,
         u"Brellix",
         u"Brellix Control",
         TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
         nullptr,
         {},
         {{&DIID__DBrellix, IMPLTYPEFLAG_FDEFAULT},
          {&DIID__DBrellixEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}},
    }};
