// A small type library for the type-library tests: the dual interface ICalc, its event
// dispinterface, a dispatch-only interface documented like a control's, and the coclass Calc.
// The test module serves it as its TYPELIB resource 1; tests also build it in process.
#pragma once
#include "oleauto.h"
#include "winplat/typelib_data.h"

DEFINE_GUID(LIBID_CalcLib, 0x6C1E2A10, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14, 0x77,
            0x01);
DEFINE_GUID(DIID__ICalcEvents, 0x6C1E2A12, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14, 0x77,
            0x01);
DEFINE_GUID(DIID__DCalcScript, 0x6C1E2A13, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14, 0x77,
            0x01);
DEFINE_GUID(CLSID_Calc, 0x6C1E2A14, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14, 0x77, 0x01);

struct ICalc : public IDispatch {
  STDMETHOD(Add)(LONG a, LONG b, LONG* result) = 0;                      // slot 7
  STDMETHOD(Subtract)(LONG minuend, LONG subtrahend, LONG* result) = 0;  // 8
  STDMETHOD(Concat)(BSTR first, BSTR second, BSTR* result) = 0;          // 9
  STDMETHOD(get_Name)(BSTR* value) = 0;                                  // 10
  STDMETHOD(put_Name)(BSTR value) = 0;                                   // 11
  STDMETHOD(Twice)(SHORT* value) = 0;                                    // 12
  STDMETHOD(Fail)(BSTR description) = 0;                                 // 13
  STDMETHOD(Echo)(VARIANT value, VARIANT* result) = 0;                   // 14
  STDMETHOD(IsMissing)(VARIANT value, VARIANT_BOOL* result) = 0;         // 15
  STDMETHOD(Scale)(BYTE factor, double value, double* result) = 0;       // 16
};
WINPLAT_INTERFACE_IID(ICalc, 0x6C1E2A11, 0x3B7D, 0x4E21, 0x9A, 0x51, 0x2F, 0x0C, 0x8D, 0x14, 0x77,
                      0x01);

namespace calc {

using winplat::Thunk;
constexpr USHORT kIn = PARAMFLAG_FIN;
constexpr USHORT kInOut = PARAMFLAG_FIN | PARAMFLAG_FOUT;
constexpr USHORT kRetval = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL;
constexpr VARTYPE kByRef = VT_BYREF;

inline constexpr winplat::TypeLibData kTypeLib = {
    winplat::kTypeLibFormat,
    LIBID_CalcLib,
    1,
    0,
    0x409,
    u"CalcLib",
    u"Calc 1.0 Type Library",
    0,
    {
        {TKIND_DISPATCH,
         &IID_ICalc,
         u"ICalc",
         u"Calculator",
         TYPEFLAG_FDUAL | TYPEFLAG_FNONEXTENSIBLE,
         &IID_IDispatch,
         {
             {1,
              u"Add",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"a", VT_I4, kIn}, {u"b", VT_I4, kIn}, {u"result", VT_I4 | kByRef, kRetval}},
              u"adds",
              0,
              7,
              &Thunk<&ICalc::Add>},
             {2,
              u"Subtract",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"minuend", VT_I4, kIn},
               {u"subtrahend", VT_I4, kIn},
               {u"result", VT_I4 | kByRef, kRetval}},
              nullptr,
              0,
              8,
              &Thunk<&ICalc::Subtract>},
             {3,
              u"Concat",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"first", VT_BSTR, kIn},
               {u"second", VT_BSTR, kIn},
               {u"result", VT_BSTR | kByRef, kRetval}},
              nullptr,
              0,
              9,
              &Thunk<&ICalc::Concat>},
             {4,
              u"Name",
              INVOKE_PROPERTYGET,
              VT_HRESULT,
              {{u"value", VT_BSTR | kByRef, kRetval}},
              nullptr,
              0,
              10,
              &Thunk<&ICalc::get_Name>},
             {4,
              u"Name",
              INVOKE_PROPERTYPUT,
              VT_HRESULT,
              {{u"value", VT_BSTR, kIn}},
              nullptr,
              0,
              11,
              &Thunk<&ICalc::put_Name>},
             {5,
              u"Twice",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"value", VT_I2 | kByRef, kInOut}},
              nullptr,
              0,
              12,
              &Thunk<&ICalc::Twice>},
             {6,
              u"Fail",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"description", VT_BSTR, kIn}},
              nullptr,
              0,
              13,
              &Thunk<&ICalc::Fail>},
             {7,
              u"Echo",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"value", VT_VARIANT, kIn}, {u"result", VT_VARIANT | kByRef, kRetval}},
              nullptr,
              0,
              14,
              &Thunk<&ICalc::Echo>},
             {8,
              u"IsMissing",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"value", VT_VARIANT, kIn | PARAMFLAG_FOPT},
               {u"result", VT_BOOL | kByRef, kRetval}},
              nullptr,
              0,
              15,
              &Thunk<&ICalc::IsMissing>},
             {9,
              u"Scale",
              INVOKE_FUNC,
              VT_HRESULT,
              {{u"factor", VT_UI1, kIn},
               {u"value", VT_R8, kIn},
               {u"result", VT_R8 | kByRef, kRetval}},
              nullptr,
              0,
              16,
              &Thunk<&ICalc::Scale>},
         }},
        {TKIND_DISPATCH,
         &DIID__ICalcEvents,
         u"_ICalcEvents",
         u"Event interface for Calc",
         0,
         &IID_IDispatch,
         {
             {1, u"Done", INVOKE_FUNC, VT_VOID, {{u"ID", VT_I4 | kByRef, kIn}}},
         }},
        {TKIND_DISPATCH,
         &DIID__DCalcScript,
         u"_DCalcScript",
         u"Dispatch interface for Calc",
         TYPEFLAG_FHIDDEN,
         &IID_IDispatch,
         {
             {1, u"Start", INVOKE_FUNC, VT_I4, {{u"Mode", VT_I2, kIn}}},
             {84,
              u"WebStart",
              INVOKE_FUNC,
              VT_EMPTY,
              {{u"Mode", VT_VARIANT, kIn}},
              u"method WebStart"},
         }},
        {TKIND_COCLASS,
         &CLSID_Calc,
         u"Calc",
         u"Calc Control",
         TYPEFLAG_FCANCREATE,
         nullptr,
         {},
         {{&IID_ICalc, IMPLTYPEFLAG_FDEFAULT},
          {&DIID__ICalcEvents, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE}}},
    }};

}  // namespace calc
