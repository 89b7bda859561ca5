// CRemitraCtl, the upload control: an ActiveX control with the dual interface IRemitraCtl
// (TempPath, LastResult, Host, SendFile, SendCheck), no events and no user interface of its
// own beyond a framed label at design time.
#pragma once
#include <atlbase.h>
#include <atlcom.h>
#include <atlctl.h>

#include "remitra_interfaces.h"

// The connection point of the (empty) event interface.
template <class T>
class CProxy_IRemitraCtlEvents
    : public ATL::IConnectionPointImpl<T, &DIID__IRemitraCtlEvents, ATL::CComDynamicUnkArray> {};

class CRemitraCtl
    : public ATL::CComObjectRootEx<ATL::CComSingleThreadModel>,
      public ATL::IDispatchImpl<IRemitraCtl, &IID_IRemitraCtl, &LIBID_RemitraLib, 1, 0>,
      public ATL::IOleControlImpl<CRemitraCtl>,
      public ATL::IOleObjectImpl<CRemitraCtl>,
      public ATL::IOleInPlaceActiveObjectImpl<CRemitraCtl>,
      public ATL::IViewObjectExImpl<CRemitraCtl>,
      public ATL::IOleInPlaceObjectWindowlessImpl<CRemitraCtl>,
      public ISupportErrorInfo,
      public ATL::IConnectionPointContainerImpl<CRemitraCtl>,
      public CProxy_IRemitraCtlEvents<CRemitraCtl>,
      public ATL::IQuickActivateImpl<CRemitraCtl>,
      public ATL::IDataObjectImpl<CRemitraCtl>,
      public ATL::IProvideClassInfo2Impl<&CLSID_RemitraCtl, &DIID__IRemitraCtlEvents,
                                         &LIBID_RemitraLib, 1, 0>,
      public ATL::IObjectSafetyImpl<CRemitraCtl, INTERFACESAFE_FOR_UNTRUSTED_CALLER |
                                                     INTERFACESAFE_FOR_UNTRUSTED_DATA>,
      public ATL::CComCoClass<CRemitraCtl, &CLSID_RemitraCtl>,
      public ATL::CComControl<CRemitraCtl> {
 public:
  DECLARE_OLEMISC_STATUS(OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                         OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INVISIBLEATRUNTIME |
                         OLEMISC_SETCLIENTSITEFIRST)
  DECLARE_VIEW_STATUS(VIEWSTATUS_SOLIDBKGND | VIEWSTATUS_OPAQUE)

  BEGIN_COM_MAP(CRemitraCtl)
  COM_INTERFACE_ENTRY(IRemitraCtl)
  COM_INTERFACE_ENTRY(IDispatch)
  COM_INTERFACE_ENTRY(IViewObjectEx)
  COM_INTERFACE_ENTRY(IViewObject2)
  COM_INTERFACE_ENTRY(IViewObject)
  COM_INTERFACE_ENTRY(IOleInPlaceObjectWindowless)
  COM_INTERFACE_ENTRY(IOleInPlaceObject)
  COM_INTERFACE_ENTRY2(IOleWindow, IOleInPlaceObjectWindowless)
  COM_INTERFACE_ENTRY(IOleInPlaceActiveObject)
  COM_INTERFACE_ENTRY(IOleControl)
  COM_INTERFACE_ENTRY(IOleObject)
  COM_INTERFACE_ENTRY(ISupportErrorInfo)
  COM_INTERFACE_ENTRY(IConnectionPointContainer)
  COM_INTERFACE_ENTRY(IQuickActivate)
  COM_INTERFACE_ENTRY(IDataObject)
  COM_INTERFACE_ENTRY(IProvideClassInfo)
  COM_INTERFACE_ENTRY(IProvideClassInfo2)
  COM_INTERFACE_ENTRY(IObjectSafety)
  END_COM_MAP()

  BEGIN_CONNECTION_POINT_MAP(CRemitraCtl)
  CONNECTION_POINT_ENTRY(DIID__IRemitraCtlEvents)
  END_CONNECTION_POINT_MAP()

  BEGIN_MSG_MAP(CRemitraCtl)
  CHAIN_MSG_MAP(ATL::CComControl<CRemitraCtl>)
  DEFAULT_REFLECTION_HANDLER()
  END_MSG_MAP()

  // The default service host and the temporary folder.
  HRESULT FinalConstruct();

  // Runs the control's registry script, with OLEMISC the decimal text of its misc status.
  static HRESULT WINAPI UpdateRegistry(BOOL bRegister);

  // ISupportErrorInfo
  STDMETHOD(InterfaceSupportsErrorInfo)(REFIID riid) override;

  // IRemitraCtl
  STDMETHOD(get_TempPath)(BSTR* pVal) override;
  STDMETHOD(SendFile)(BSTR strFilepath, BSTR strCookie) override;
  STDMETHOD(SendCheck)
  (BSTR strAcctNum, BSTR strRoutingNum, BSTR strCheckNum, BSTR strMicr, BSTR strImgFront,
   BSTR strImgBack, BSTR strCookie) override;
  STDMETHOD(get_LastResult)(BSTR* pVal) override;
  STDMETHOD(get_Host)(BSTR* pVal) override;
  STDMETHOD(put_Host)(BSTR newVal) override;

  // The design-time label: a frame over the bounds and the class name at their centre.
  HRESULT OnDraw(ATL::ATL_DRAWINFO& di);

 private:
  ATL::CComBSTR m_TempPath;
  ATL::CComBSTR m_LastResult;
  ATL::CComBSTR m_Host;
};
