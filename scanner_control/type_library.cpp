// The type library BRELLIXLib 1.0: _DBrellix (hidden, dispatch-only), _DBrellixEvents and the
// control class Brellix. Members stand in dispid order, one line each.
#include "type_library.h"
#include "brellix_ids.h"

namespace {

constexpr USHORT kIn = PARAMFLAG_FIN;
constexpr USHORT kOut = PARAMFLAG_FOUT;
constexpr VARTYPE kPI2 = VT_I2 | VT_BYREF;
constexpr VARTYPE kPI4 = VT_I4 | VT_BYREF;

}  // namespace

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
             {1,
              u"XStartUp",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"ID", kPI4, kOut}, {u"ResultVal", kPI2, kOut}}},
             {22,
              u"XOffLine",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"IdDev", VT_I4, kIn}, {u"ResultVal", kPI2, kOut}}},
             {65,
              u"XSetLogFont",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"IdDev", VT_I4, kIn},
               {u"ParamId", VT_I2, kIn},
               {u"ParamValue", kPI4, kIn},
               {u"ResultVal", kPI2, kOut}}},
             {69,
              u"XSetLogFontFace",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"IdDev", VT_I4, kIn}, {u"strFaceName", VT_BSTR, kIn}, {u"ResultVal", kPI2, kOut}}},
         }},
        {TKIND_DISPATCH,
         &DIID__DBrellixEvents,
         u"_DBrellixEvents",
         u"Event interface for Brellix Control",
         TYPEFLAG_FDISPATCHABLE,
         &IID_IDispatch,
         {
             {1, u"XEventSorterConnected", INVOKE_FUNC, VT_EMPTY, {}},
             {2, u"XEventSorterDisconnected", INVOKE_FUNC, VT_EMPTY, {}},
             {3, u"XEventSorterNewDocument", INVOKE_FUNC, VT_EMPTY, {{u"ID", kPI4, kIn}}},
             {4, u"XEventSorterSetItemOutput", INVOKE_FUNC, VT_EMPTY, {{u"ID", kPI4, kIn}}},
             {5, u"XEventSorterDocInsidePocket", INVOKE_FUNC, VT_EMPTY, {{u"ID", kPI4, kIn}}},
             {6, u"XEventDocCompleted", INVOKE_FUNC, VT_EMPTY, {{u"ID", kPI4, kIn}}},
             {7, u"XEventSorterException", INVOKE_FUNC, VT_EMPTY, {{u"Excp", kPI4, kIn}}},
             {8, u"XEventMicrAvailable", INVOKE_FUNC, VT_EMPTY, {{u"ID", kPI4, kIn}}},
             {9, u"XEventSnippetReady", INVOKE_FUNC, VT_EMPTY, {{u"ImageStruct", kPI4, kIn}}},
             {10, u"XEventImageReady", INVOKE_FUNC, VT_EMPTY, {{u"ImageStruct", kPI4, kIn}}},
             {11, u"XEventStandBy", INVOKE_FUNC, VT_EMPTY, {{u"Mode", kPI4, kIn}}},
             {12, u"XEventDocImageReady", INVOKE_FUNC, VT_EMPTY, {{u"DocNumber", kPI4, kIn}}},
             {13,
              u"XEventDocSnippetReady",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"DocNumber", kPI4, kIn}, {u"isFront", VT_BOOL, kIn}}},
             {14, u"XEventMagCard", INVOKE_FUNC, VT_EMPTY, {{u"result", VT_I4, kIn}}},
             {15,
              u"XEventSetDownStreamOptions",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"DocNumber", VT_I4, kIn}},
              u"method XEventSetDownStreamOptions"},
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
