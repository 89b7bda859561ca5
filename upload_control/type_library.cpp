// The type library RemitraLib 1.0, served as the module's TYPELIB resource 1.
#include "type_library.h"

#include <winplat/type_library_data.h>

#include "remitra_interfaces.h"

namespace remitra {
namespace {

using winplat::Thunk;

constexpr USHORT kIn = PARAMFLAG_FIN;
constexpr USHORT kRetval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
constexpr VARTYPE kBstrOut = VT_BSTR | VT_BYREF;

constexpr winplat::TypeLibData kRemitraLib = {
    winplat::kTypeLibFormat,
    LIBID_RemitraLib,
    1,
    0,
    1033,
    u"RemitraLib",
    nullptr,
    0,
    {
        {TKIND_DISPATCH,
         &IID_IRemitraCtl,
         u"IRemitraCtl",
         nullptr,
         TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FNONEXTENSIBLE |
             TYPEFLAG_FDISPATCHABLE,
         &IID_IDispatch,
         {
             {DISPID_REMITRA_TEMPPATH,
              u"TempPath",
              INVOKE_PROPERTYGET,
              VT_HRESULT,
              {{u"pVal", kBstrOut, kRetval}},
              nullptr,
              0,
              7,
              &Thunk<&IRemitraCtl::get_TempPath>},
             {DISPID_REMITRA_SENDFILE,
              u"SendFile",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"strFilepath", VT_BSTR, kIn}, {u"strCookie", VT_BSTR, kIn}},
              nullptr,
              0,
              8,
              &Thunk<&IRemitraCtl::SendFile>},
             {DISPID_REMITRA_SENDCHECK,
              u"SendCheck",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"strAcctNum", VT_BSTR, kIn},
               {u"strRoutingNum", VT_BSTR, kIn},
               {u"strCheckNum", VT_BSTR, kIn},
               {u"strMicr", VT_BSTR, kIn},
               {u"strImgFront", VT_BSTR, kIn},
               {u"strImgBack", VT_BSTR, kIn},
               {u"strCookie", VT_BSTR, kIn}},
              nullptr,
              0,
              9,
              &Thunk<&IRemitraCtl::SendCheck>},
             {DISPID_REMITRA_LASTRESULT,
              u"LastResult",
              INVOKE_PROPERTYGET,
              VT_HRESULT,
              {{u"pVal", kBstrOut, kRetval}},
              nullptr,
              0,
              10,
              &Thunk<&IRemitraCtl::get_LastResult>},
             {DISPID_REMITRA_HOST,
              u"Host",
              INVOKE_PROPERTYGET,
              VT_HRESULT,
              {{u"pVal", kBstrOut, kRetval}},
              nullptr,
              0,
              11,
              &Thunk<&IRemitraCtl::get_Host>},
             {DISPID_REMITRA_HOST,
              u"Host",
              INVOKE_PROPERTYPUT,
              VT_HRESULT,
              {{u"newVal", VT_BSTR, kIn}},
              nullptr,
              0,
              12,
              &Thunk<&IRemitraCtl::put_Host>},
         }},
        {TKIND_DISPATCH, &DIID__IRemitraCtlEvents, u"_IRemitraCtlEvents", nullptr, 0,
         &IID_IDispatch},
        {TKIND_COCLASS,
         &CLSID_RemitraCtl,
         u"RemitraCtl",
         nullptr,
         TYPEFLAG_FCANCREATE | TYPEFLAG_FCONTROL,
         nullptr,
         {},
         {{&IID_IRemitraCtl, IMPLTYPEFLAG_FDEFAULT},
          {&DIID__IRemitraCtlEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}},
    },
};

}  // namespace

const winplat::TypeLibData& RemitraTypeLib() {
  return kRemitraLib;
}

}  // namespace remitra
