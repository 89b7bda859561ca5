// The interfaces and identifiers of the RemitraLib type library: the dual interface
// IRemitraCtl, the event dispinterface _IRemitraCtlEvents and the coclass RemitraCtl.
#pragma once
#include <oaidl.h>

DEFINE_GUID(LIBID_RemitraLib, 0xD3E02B49, 0x0305, 0x41A6, 0x8B, 0x00, 0xF5, 0x05, 0xE0, 0x26, 0x20,
            0xB5);
DEFINE_GUID(CLSID_RemitraCtl, 0x0E5EBC54, 0xA48A, 0x4701, 0xAB, 0xB2, 0xFB, 0x46, 0x31, 0x1A, 0x4D,
            0x29);
DEFINE_GUID(DIID__IRemitraCtlEvents, 0xF1BD184D, 0x8133, 0x4801, 0x8A, 0x9F, 0x30, 0xD2, 0x4C, 0x26,
            0xBF, 0xF2);

// Dispids of IRemitraCtl.
enum RemitraDispid : DISPID {
  DISPID_REMITRA_TEMPPATH = 1,
  DISPID_REMITRA_SENDFILE = 2,
  DISPID_REMITRA_SENDCHECK = 3,
  DISPID_REMITRA_LASTRESULT = 4,
  DISPID_REMITRA_HOST = 5,
};

// Vtable slots 7 to 12, after IUnknown (0-2) and IDispatch (3-6).
struct IRemitraCtl : public IDispatch {
  STDMETHOD(get_TempPath)(BSTR* pVal) = 0;
  STDMETHOD(SendFile)(BSTR strFilepath, BSTR strCookie) = 0;
  STDMETHOD(SendCheck)
  (BSTR strAcctNum, BSTR strRoutingNum, BSTR strCheckNum, BSTR strMicr, BSTR strImgFront,
   BSTR strImgBack, BSTR strCookie) = 0;
  STDMETHOD(get_LastResult)(BSTR* pVal) = 0;
  STDMETHOD(get_Host)(BSTR* pVal) = 0;
  STDMETHOD(put_Host)(BSTR newVal) = 0;
};
WINPLAT_INTERFACE_IID(IRemitraCtl, 0xE0D2DC51, 0x8B65, 0x4554, 0xA9, 0x0B, 0x56, 0x4A, 0xA2, 0xD5,
                      0x96, 0x8D);

// The event interface has no members: a sink is any IDispatch advised on its connection point.
struct _IRemitraCtlEvents : public IDispatch {};
template <>
struct winplat::iid_traits<_IRemitraCtlEvents> {
  static constexpr const IID& iid() { return DIID__IRemitraCtlEvents; }
};

class CRemitraCtl;
