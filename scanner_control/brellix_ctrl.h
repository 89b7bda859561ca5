// CBrellixCtrl: the scanner control. Its methods are grouped by subject in the sources named
// for them (startup_and_notifications.cpp, device_parameters.cpp, ...).
#pragma once
#include "RaveloAPI.h"
#include "afxctl.h"
#include "brellix_ids.h"

class OneDlg;

class CBrellixCtrl : public COleControl {
  DECLARE_DYNCREATE(CBrellixCtrl)

 public:
  CBrellixCtrl();

  // Handles one device notification (kind 0 to 12; larger kinds are ignored).
  void OnDeviceMessage(UINT kind, DWORD value);

 protected:
  ~CBrellixCtrl() override;

  DECLARE_OLECREATE_EX(CBrellixCtrl)
  DECLARE_OLETYPELIB(CBrellixCtrl)
  DECLARE_PROPPAGEIDS(CBrellixCtrl)
  DECLARE_OLECTLTYPE(CBrellixCtrl)

 protected:
  void DoPropExchange(CPropExchange* pPX) override;
  void OnResetState() override;
  void OnDraw(CDC* pdc, const CRect& rcBounds, const CRect& rcInvalid) override;
  HRESULT GetClassID(LPCLSID pclsid) override;
  DWORD GetControlFlags() override;

  DECLARE_MESSAGE_MAP()
  DECLARE_DISPATCH_MAP()
  DECLARE_EVENT_MAP()

 protected:
  // ---- Methods of _DBrellix (dispatch_table.cpp lists them) ----
  // Start-up (startup_and_notifications.cpp).
  void XStartUp(LONG* ID, SHORT* ResultVal);
  // Device operations (device_operations.cpp, device_operation_departures.cpp).
  void XGetUSBError(LONG IdDev, LONG* Error, SHORT* ResultVal);
  void XGetDeviceError(LONG IdDev, LONG* Error, SHORT* ResultVal);
  void XGetApiError(LONG* Error, SHORT* ResultVal);
  void XGetSorterError(LONG IdDev, LONG* Error, SHORT* ResultVal);
  void XGetDeviceState(LONG IdDev, LONG* DeviceState, SHORT* ResultVal);
  void XShutDown(LONG IdDev, SHORT* ResultVal);
  void XChangeParameters(LONG IdDev, SHORT* ResultVal);
  void XOnLine(LONG IdDev, SHORT* ResultVal);
  void XOffLine(LONG IdDev, SHORT* ResultVal);
  void XSetSorterParameter(LONG IdDev, SHORT ParamId, SHORT ParamVal, SHORT* ResultVal);
  void XGetSorterParameter(LONG IdDev, SHORT ParamId, LONG* ParamStruct, SHORT* ResultVal);
  void XSetMaxDPM(LONG IdDev, SHORT Dpm, SHORT* ResultVal);
  void XGetMaxDPM(LONG IdDev, SHORT* Dpm, SHORT* ResultVal);
  void XStartFeeding(LONG IdDev, SHORT* ResultVal);
  void XStopFeeding(LONG IdDev, SHORT* ResultVal);
  void XFreeTrack(LONG IdDev, SHORT Pocket, SHORT* ResultVal);
  void XSetPocket(LONG IdDev, LONG IdDoc, SHORT Pocket, SHORT* ResultVal);
  void XGetDocumentLength(LONG IdDev, LONG IdDoc, LONG* DocLen, SHORT* ResultVal);
  void XResetPrinterDropsCounter(LONG IdDev, SHORT* ResultVal);
  void XReadPrinterDropsCounter(LONG IdDev, LONG* pdwDropsCounter, SHORT* ResultVal);
  void XSetImageAdjustment(LONG IdDev, SHORT Contrast, SHORT Brightness, BOOL Front,
                           SHORT* ResultVal);
  void XRs232SetBaud(LONG IdDev, SHORT BaudRate, SHORT* ResultVal);
  void XRs232Write(LONG IdDev, LONG* Buffer, SHORT Len, SHORT* ResultVal);
  void XRs232GetLen(LONG IdDev, SHORT* pLen, SHORT* ResultVal);
  void XRs232Read(LONG IdDev, LONG* Buffer, SHORT pLen, SHORT* ResultVal);
  void XRS232WriteString(LONG IdDev, LPCSTR ChBuff, SHORT Len, SHORT* ResultVal);
  SHORT XIsFeederEmpty(LONG DeviceID, SHORT* pFlag, SHORT* ResultVal);
  SHORT XEnableCompressionErrorsOnFile(LONG DeviceID, SHORT bEnable, LPCSTR destDirectory,
                                       SHORT* ResultVal);
  SHORT XGetAvailablePockets(LONG DeviceID, SHORT* Pockets, SHORT* ResultVal);
  SHORT XSetMaxPocket(LONG DeviceID, SHORT Pocket, SHORT* ResultVal);
  SHORT XGetPrinterCartridgeInfo(LONG DeviceID, LONG* pInserted, LONG* pCartridgeID,
                                 SHORT* ResultVal);
  LONG XRApiSetDeviceEngine(LONG engine, LONG* ResultVal);
  LONG XRApiGetError(LONG* ResultVal);
  void XEnableFranking(LONG DeviceID, LONG TrailingEdgeAlignment, LONG StartPosition,
                       SHORT* ResultVal);
  void XGetDocumentType(LONG DeviceID, LONG docID, LONG* DocType, SHORT* ResultVal);
  void XIsTrackFree(LONG DeviceID, LONG* pFlag, SHORT* ResultVal);
  // Device parameters: the whole record, the scalar fields, the print flags word and the
  // reject symbol (parameter_methods.cpp); snippets and images (image_and_snippet_parameters.cpp).
  void XSetDeviceParameters(LONG IdDev, const VARIANT& DeviceParam, SHORT* ResultVal);
  void XSetMICREnabling(LONG IdDev, BOOL MICREnabl, SHORT* ResultVal);
  void XGetMICREnabling(LONG IdDev, BOOL* MICREnabl, SHORT* ResultVal);
  void XSetMICRFont(LONG IdDev, SHORT MICRFont, SHORT* ResultVal);
  void XGetMICRFont(LONG IdDev, SHORT* MICRFont, SHORT* ResultVal);
  void XSetSaveMICRSamples(LONG IdDev, BOOL SaveMICRSamples, SHORT* ResultVal);
  void XGetSaveMICRSamples(LONG IdDev, BOOL* SaveMICRSamples, SHORT* ResultVal);
  void XSetMICRSpaces(LONG IdDev, SHORT MICRSpaces, SHORT* ResultVal);
  void XGetMICRSpaces(LONG IdDev, SHORT* MICRSpaces, SHORT* ResultVal);
  void XSetPrintEnable(LONG IdDev, LONG PrintEnable, SHORT* ResultVal);
  void XGetPrintEnable(LONG IdDev, LONG* PrintEnable, SHORT* ResultVal);
  void XSetOneDocMode(LONG IdDev, BOOL OneDocMode, SHORT* ResultVal);
  void XGetOneDocMode(LONG IdDev, BOOL* OneDocMode, SHORT* ResultVal);
  void XSetFeedingMode(LONG IdDev, BOOL FeedingMode, SHORT* ResultVal);
  void XGetFeedingMode(LONG IdDev, BOOL* FeedingMode, SHORT* ResultVal);
  void XSetSnippetProperties(LONG IdDev, SHORT SnippetNum, LONG Enable, BOOL Front, SHORT XPos,
                             SHORT YPos, SHORT Width, SHORT Height, SHORT Orientation, SHORT Color,
                             SHORT Compression, BOOL Millimiters, SHORT* ResVal);
  void XGetSnippetProperties(LONG IdDev, SHORT SnippetNum, LONG* Enable, BOOL* Front, SHORT* XPos,
                             SHORT* YPos, SHORT* Width, SHORT* Height, SHORT* Orientation,
                             SHORT* Color, SHORT* Compression, BOOL* Millimiters, SHORT* ResultVal);
  void XSetImagePropertiesRear(LONG IdDev, SHORT ImageNum, LONG Format, SHORT Paging,
                               SHORT Resolution, SHORT ColorDepth, SHORT Threshold,
                               SHORT* ResultVal);
  void XGetImagePropertiesRear(LONG IdDev, SHORT ImageNum, LONG* Format, SHORT* Paging,
                               SHORT* Resolution, SHORT* ColorDepth, SHORT* Threshold,
                               SHORT* ResultVal);
  void XSetImagePropertiesFront(LONG IdDev, SHORT ImageNum, LONG Format, SHORT Paging,
                                SHORT Resolution, SHORT ColorDepth, SHORT Threshold,
                                SHORT* ResultVal);
  void XGetImagePropertiesFront(LONG IdDev, SHORT ImageNum, LONG* Format, SHORT* Paging,
                                SHORT* Resolution, SHORT* ColorDepth, SHORT* Threshold,
                                SHORT* ResultVal);
  void XGetRejectSymbol(LONG IdDev, BSTR* RejectSymbol, SHORT* ResultVal);
  void XSetRejectSymbol(LONG IdDev, LPCSTR RejectSymbol, SHORT* ResultVal);
  void XSetPrintAlignment(LONG IdDev, SHORT PrintLeadingTrailing, SHORT* ResultVal);
  void XSetPrintQuality(LONG IdDev, SHORT PrintHQDraftNorm, SHORT* ResultVal);
  void XSetStipraEnable(LONG IdDev, BOOL boolEnable, SHORT* ResultVal);
  // Print font (device_parameters.cpp).
  void XSetLogFont(LONG IdDev, SHORT ParamId, LONG* ParamValue, SHORT* ResultVal);
  void XSetLogFontFace(LONG IdDev, LPCSTR strFaceName, SHORT* ResultVal);
  // Printing and virtual endorsement (printing.cpp).
  void XSendPrinterData(LONG IdDev, LONG Head, BSTR* Text, LONG TextOffset, BSTR* ImgPath,
                        LONG ImgOffset, LONG ImgSrcTy, SHORT* ResultVal);
  void XSendPrinterDataFromFile(LONG IdDev, LONG Head, BSTR* Text, LONG TextOffset, LPCSTR ImgPath,
                                LONG ImgOffset, SHORT* ResultVal);
  void XSetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID, LONG LEFT,
                                          LONG TOP, LONG RIGHT, LONG BOTTOM, SHORT* ResultVal);
  void XGetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID, LONG* LEFT,
                                          LONG* TOP, LONG* RIGHT, LONG* BOTTOM, SHORT* ResultVal);
  void XSetVirtualEndorsementProperty(LONG DeviceID, LONG areaID, LONG propID, LONG value,
                                      SHORT* ResultVal);
  void XGetVirtualEndorsementProperty(LONG DeviceID, LONG areaID, LONG propID, LONG* value,
                                      SHORT* ResultVal);
  void XSetVirtualEndorsement(LONG DeviceID, LONG areaID, LPCSTR sText, LPCSTR sBmpPath,
                              LONG BmpSrcType, SHORT* ResultVal);
  void XSetVirtualEndorsementFromFile(LONG DeviceID, LONG areaID, LPCSTR sText, LPCSTR sBmpPath,
                                      SHORT* ResultVal);
  // Document buffers (document_buffers.cpp).
  void XGetImage(SHORT DocNum, SHORT NumImage, LONG* pImage, LONG* Len, SHORT* ResultVal);
  void XGetSnippet(SHORT DocNum, SHORT SnippetNumber, LONG* Snippet, LONG* Len, SHORT* ResultVal);
  void XWriteImageFile(LONG IdDev, SHORT DocNumber, SHORT ImageNum, LPCSTR FullFilePath,
                       SHORT* ResultVal);
  void XWriteSnippetFile(LONG IdDev, SHORT DocNumber, SHORT SnippetNum, LPCSTR FullFilePath,
                         SHORT* ResultVal);
  void XFreeImageBuffer(LONG* ImageStruct, SHORT* ResultVal);
  void XFreeSnippetBuffer(LONG* ImageStruct, SHORT* ResultVal);
  void XFreeImages(LONG IdDev, SHORT DocNumber, SHORT* ResultVal);
  void XFreeSnippets(LONG IdDev, SHORT DocNumber, SHORT* ResultVal);
  void XFreeAllImages();
  void XFreeAllSnippets();
  // Code lines (code_lines.cpp).
  void XGetMicrCodeline(LONG IdDev, BSTR* Destination, LONG MaxLen, SHORT* ResultVal);
  void XGetOCRCodeline(LONG IdDev, LONG Bmp, BSTR* DestString, LONG StringLen, SHORT Font,
                       SHORT Threshold, SHORT* ResultVal);
  // Device records (device_records.cpp).
  void XGetIDCardDescription(LONG IdDev, BSTR* Description, SHORT* Len, LONG* Devices,
                             SHORT* ResultVal);
  void XGetSorterParameterSingle(LONG IdDev, SHORT ParamId, SHORT* Min, SHORT* Max,
                                 SHORT* DefaultVal, SHORT* CurrentVal, BSTR* Description,
                                 BSTR* Units, SHORT* ResultVal);
  void XGetIdCardDescriptionSingle(LONG IdDev, BSTR* Description, SHORT* Len, SHORT ParamId,
                                   BSTR* ParamValue, SHORT* ResultVal);
  void XRS232ReadString(LONG IdDev, BSTR* ChBuff, SHORT Len, SHORT* ResultVal);
  VARIANT XGetDeviceFeature(LONG DeviceID, LONG FeatureID, LONG* ResultVal);
  BSTR XGetMagCardResult(LONG DeviceID, LONG* ResultVal);
  // Device texts: versions, errors and states (device_text_methods.cpp).
  void XGetAPIRelease(BSTR* sVersion, SHORT MaxLen, SHORT* ResultVal);
  void XGetDriverRelease(BSTR* sVersion, SHORT MaxLen, SHORT* ResultVal);
  void XGetFWVersion(LONG IdDev, BSTR* sVersion, SHORT MaxLen, SHORT* ResultVal);
  void XGetSerialNumber(LONG IdDev, BSTR* SerialNumber, SHORT MaxLen, SHORT* ResultVal);
  void XGetUSBErrorString(LONG IdDev, BSTR* ErrorString, SHORT MaxLen, SHORT* ResultVal);
  void XGetDeviceErrorString(LONG IdDev, BSTR* ErrorString, SHORT MaxLen, SHORT* ResultVal);
  void XGetApiErrorString(BSTR* ErrorString, SHORT MaxLen, SHORT* ResultVal);
  void XGetSorterErrorString(LONG IdDev, BSTR* ErrorString, SHORT MaxLen, SHORT* ResultVal);
  void XGetDeviceStateString(LONG IdDev, BSTR* DeviceStateSring, SHORT MaxLen, SHORT* ResultVal);
  void XDeviceStateStringBstr(LONG IdDevice, BSTR* DevStateString, SHORT* Len, SHORT* resV);
  void XDeviceErrorString(LONG IdDev, BSTR* DevErrorString, SHORT Len, SHORT* ResVal);
  BSTR XRApiGetVersion(BSTR* sVersion, LONG MaxLen, LONG* ResultVal);
  BSTR XRApiGetErrorString(LONG errorcode, BSTR* sErrorString, LONG MaxLen, LONG* ResultVal);
  // Script twins: VARIANT arguments through the WebX frame (webx_frame.h). Operations
  // (script_operations.cpp); document buffers (script_buffers.cpp).
  void WebXStartUp(VARIANT* ID, VARIANT* ResultVal);
  void WebXShutDown(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXOnLine(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXOffLine(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXStartFeeding(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXStopFeeding(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXFreeImages(const VARIANT& IdDev, const VARIANT& DocNumber, VARIANT* ResultVal);
  void WebXFreeSnippets(const VARIANT& IdDev, const VARIANT& DocNumber, VARIANT* ResultVal);
  // Script twins of the other buffer methods (script_buffers.cpp) and of the printing and
  // virtual-endorsement methods (script_printing.cpp).
  void WebXFreeImageBuffer(VARIANT* ImageStruct, VARIANT* ResultVal);
  void WebXFreeSnippetBuffer(VARIANT* ImageStruct, VARIANT* ResultVal);
  void WebXGetImage(const VARIANT& DocNum, const VARIANT& NumImage, VARIANT* pImage, VARIANT* Len,
                    VARIANT* ResultVal);
  void WebXGetSnippet(const VARIANT& DocNum, const VARIANT& SnippetNumber, VARIANT* pSnippet,
                      VARIANT* Len, VARIANT* ResultVal);
  void WebXWriteImageFile(const VARIANT& IdDev, const VARIANT& DocNumber, const VARIANT& ImageNum,
                          const VARIANT& FullFilePath, VARIANT* ResultVal);
  void WebXWriteSnippetFile(const VARIANT& IdDev, const VARIANT& DocNumber, const VARIANT& ImageNum,
                            const VARIANT& FullFilePath, VARIANT* ResultVal);
  void WebXFreeAllImages();
  void WebXFreeAllSnippets();
  void WebXSendPrinterData(const VARIANT& IdDev, const VARIANT& Head, VARIANT* strBuffer,
                           const VARIANT& TextOffset, VARIANT* ImgPath, const VARIANT& ImgOffset,
                           const VARIANT& ImgSrcTy, VARIANT* ResultVal);
  void WebXSendPrinterDataFromFile(const VARIANT& IdDev, const VARIANT& Head,
                                   const VARIANT& strText, const VARIANT& TextOffset,
                                   const VARIANT& ImgPath, const VARIANT& ImgOffset,
                                   VARIANT* ResultVal);
  void WebXSetVirtualEndorsementProperty(const VARIANT& DeviceID, const VARIANT& areaID,
                                         const VARIANT& propID, const VARIANT& value,
                                         VARIANT* ResultVal);
  void WebXGetVirtualEndorsementProperty(const VARIANT& DeviceID, const VARIANT& areaID,
                                         const VARIANT& propID, VARIANT* value, VARIANT* ResultVal);
  void WebXSetVirtualEndorsementAreaProperty(const VARIANT& DeviceID, const VARIANT& areaID,
                                             const VARIANT& propID, const VARIANT& LEFT,
                                             const VARIANT& TOP, const VARIANT& RIGHT,
                                             const VARIANT& BOTTOM, VARIANT* ResultVal);
  void WebXGetVirtualEndorsementAreaProperty(const VARIANT& DeviceID, const VARIANT& areaID,
                                             const VARIANT& propID, VARIANT* LEFT, VARIANT* TOP,
                                             VARIANT* RIGHT, VARIANT* BOTTOM, VARIANT* ResultVal);
  void WebXSetVirtualEndorsement(const VARIANT& DeviceID, const VARIANT& areaID,
                                 const VARIANT& sText, const VARIANT& sBmpPath,
                                 const VARIANT& BmpSrcType, VARIANT* ResultVal);
  void WebXSetVirtualEndorsementFromFile(const VARIANT& DeviceID, const VARIANT& areaID,
                                         const VARIANT& sText, const VARIANT& sBmpPath,
                                         VARIANT* ResultVal);
  // Script twins of the other operations (script_operations.cpp), of the error, state,
  // parameter, record and serial queries (script_queries.cpp) and of the version and
  // code-line texts (script_texts.cpp).
  void WebXGetAPIRelease(VARIANT* sVersion, const VARIANT& MaxLen, VARIANT* ResultVal);
  void WebXGetDriverRelease(VARIANT* sVersion, const VARIANT& MaxLen, VARIANT* ResultVal);
  void WebXGetFWVersion(const VARIANT& IdDev, VARIANT* sVersion, const VARIANT& MaxLen,
                        VARIANT* ResultVal);
  void WebXGetSerialNumber(const VARIANT& IdDev, VARIANT* SerialNumber, const VARIANT& MaxLen,
                           VARIANT* ResultVal);
  void WebXGetUSBError(const VARIANT& IdDev, VARIANT* ErrorC, VARIANT* ResultVal);
  void WebXGetDeviceError(const VARIANT& IdDev, VARIANT* ErrorC, VARIANT* ResultVal);
  void WebXGetAPIError(VARIANT* Error, VARIANT* ResultVal);
  void WebXGetSorterError(const VARIANT& IdDev, VARIANT* ErrorC, VARIANT* ResultVal);
  void WebXGetDeviceState(const VARIANT& IdDev, VARIANT* DeviceState, VARIANT* ResultVal);
  void WebXChangeParameters(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXSetSorterParameter(const VARIANT& IdDev, const VARIANT& ParamId, const VARIANT& ParamVal,
                              VARIANT* ResultVal);
  void WebXGetSorterParameter(const VARIANT& IdDev, const VARIANT& ParamId, VARIANT* ParamStruct,
                              VARIANT* ResultVal);
  void WebXSetMaxDPM(const VARIANT& IdDev, const VARIANT& Dpm, VARIANT* ResultVal);
  void WebXGetMaxDPM(const VARIANT& IdDev, VARIANT* Dpm, VARIANT* ResultVal);
  void WebXFreeTrack(const VARIANT& IdDev, const VARIANT& Pocket, VARIANT* ResultVal);
  void WebXGetDocumentLength(const VARIANT& IdDev, const VARIANT& IdDoc, VARIANT* DocLen,
                             VARIANT* ResultVal);
  void WebXGetMicrCodeline(const VARIANT& IdDev, VARIANT* Destination, const VARIANT& MaxLen,
                           VARIANT* ResultVal);
  void WebXGetOCRCodeline(const VARIANT& IdDev, const VARIANT& Bmp, VARIANT* DestString,
                          const VARIANT& StringLen, const VARIANT& sFont, const VARIANT& Threshold,
                          VARIANT* ResultVal);
  void WebXGetSorterParameterSingle(const VARIANT& IdDev, const VARIANT& ParamId, VARIANT* Min,
                                    VARIANT* Max, VARIANT* DefaultVal, VARIANT* CurrentVal,
                                    VARIANT* Description, VARIANT* Units, VARIANT* ResultVal);
  void WebXGetIdCardDescriptionSingle(const VARIANT& IdDev, VARIANT* Description, VARIANT* Len,
                                      const VARIANT& ParamId, VARIANT* ParamValue,
                                      VARIANT* ResultVal);
  void WebXResetPrinterDropsCounter(const VARIANT& IdDev, VARIANT* ResultVal);
  void WebXReadPrinterDropsCounter(const VARIANT& IdDev, VARIANT* pdwDropsCounter,
                                   VARIANT* ResultVal);
  void WebXSetImageAdjustment(const VARIANT& IdDev, const VARIANT& Contrast,
                              const VARIANT& Brightness, const VARIANT& Front, VARIANT* ResultVal);
  void WebXRS232SetBaud(const VARIANT& IdDev, const VARIANT& BaudRate, VARIANT* ResultVal);
  void WebXRS232Write(const VARIANT& IdDev, VARIANT* pBuffer, const VARIANT& Len,
                      VARIANT* ResultVal);
  void WebXRS232GetLen(const VARIANT& IdDev, VARIANT* Len, VARIANT* ResultVal);
  void WebXRS232Read(const VARIANT& IdDev, VARIANT* pBuffer, const VARIANT& Len,
                     VARIANT* ResultVal);
  void WebXGetIDCardDescription(const VARIANT& IdDev, VARIANT* Description, VARIANT* Len,
                                VARIANT* Devices, VARIANT* ResultVal);
  void WebXSetPocket(const VARIANT& IdDev, const VARIANT& IdDoc, const VARIANT& Pocket,
                     VARIANT* ResultVal);
  SHORT WebXIsFeederEmpty(const VARIANT& DeviceID, VARIANT* pFlag, VARIANT* ResultVal);
  SHORT WebXEnableCompressionErrorsOnFile(const VARIANT& DeviceID, const VARIANT& bEnable,
                                          const VARIANT& destDirectory, VARIANT* ResultVal);
  SHORT WebXGetAvailablePockets(const VARIANT& DeviceID, VARIANT* Pockets, VARIANT* ResultVal);
  SHORT WebXSetMaxPocket(const VARIANT& DeviceID, const VARIANT& Pocket, VARIANT* ResultVal);
  SHORT WebXGetPrinterCartridgeInfo(const VARIANT& DeviceID, VARIANT* pInserted,
                                    VARIANT* pCartridgeID, VARIANT* ResultVal);
  BSTR WebXRApiGetVersion(VARIANT* sVersion, const VARIANT& MaxLen, VARIANT* ResultVal);
  LONG WebXRApiSetDeviceEngine(const VARIANT& engine, VARIANT* ResultVal);
  LONG WebXRApiGetError(VARIANT* ResultVal);
  BSTR WebXRApiGetErrorString(const VARIANT& errorcode, VARIANT* sErrorString,
                              const VARIANT& MaxLen, VARIANT* ResultVal);
  VARIANT WebXGetDeviceFeature(const VARIANT& DeviceID, const VARIANT& FeatureID,
                               VARIANT* ResultVal);
  BSTR WebXGetMagCardResult(const VARIANT& DeviceID, VARIANT* ResultVal);
  void WebXEnableFranking(const VARIANT& DeviceID, const VARIANT& TrailingEdgeAlignment,
                          const VARIANT& StartPosition, VARIANT* ResultVal);
  void WebXGetDocumentType(const VARIANT& DeviceID, const VARIANT& docID, VARIANT* DocType,
                           VARIANT* ResultVal);
  void WebXIsTrackFree(const VARIANT& DeviceID, VARIANT* pFlag, VARIANT* ResultVal);
  // Script twins of the parameter methods: the scalar fields, the whole record, the reject
  // symbol, the print font and the print flags (script_parameters.cpp); the snippet and
  // image groups (script_image_parameters.cpp).
  void WebXSetDeviceParameters(const VARIANT& IdDev, VARIANT* DeviceParam, VARIANT* ResultVal);
  void WebXSetMICREnabling(const VARIANT& IdDev, const VARIANT& MICREnabl, VARIANT* ResultVal);
  void WebXGetMICREnabling(const VARIANT& IdDev, VARIANT* MICREnabl, VARIANT* ResultVal);
  void WebXSetMICRFont(const VARIANT& IdDev, const VARIANT& MICRFont, VARIANT* ResultVal);
  void WebXGetMICRFont(const VARIANT& IdDev, VARIANT* MICRFont, VARIANT* ResultVal);
  void WebXSetSaveMICRSamples(const VARIANT& IdDev, const VARIANT& SaveMICRSamples,
                              VARIANT* ResultVal);
  void WebXGetSaveMICRSamples(const VARIANT& IdDev, VARIANT* SaveMICRSamples, VARIANT* ResultVal);
  void WebXSetMICRSpaces(const VARIANT& IdDev, const VARIANT& MICRSpaces, VARIANT* ResultVal);
  void WebXGetMICRSpaces(const VARIANT& IdDev, VARIANT* MICRSpaces, VARIANT* ResultVal);
  void WebXSetPrintEnable(const VARIANT& IdDev, const VARIANT& PrintEnable, VARIANT* ResultVal);
  void WebXGetPrintEnable(const VARIANT& IdDev, VARIANT* PrintEnable, VARIANT* ResultVal);
  void WebXSetFeedingMode(const VARIANT& IdDev, const VARIANT& FeedingMode, VARIANT* ResultVal);
  void WebXGetFeedingMode(const VARIANT& IdDev, VARIANT* FeedingMode, VARIANT* ResultVal);
  void WebXSetOneDocMode(const VARIANT& IdDev, const VARIANT& OneDocMode, VARIANT* ResultVal);
  void WebXGetOneDocMode(const VARIANT& IdDev, VARIANT* OneDocMode, VARIANT* ResultVal);
  void WebXSetSnippetProperties(const VARIANT& IdDev, const VARIANT& SnippetNum,
                                const VARIANT& Enable, const VARIANT& Front, const VARIANT& XPos,
                                const VARIANT& YPos, const VARIANT& Width, const VARIANT& Height,
                                const VARIANT& Orientation, const VARIANT& sColor,
                                const VARIANT& Compression, const VARIANT& Millimeters,
                                VARIANT* ResultVal);
  void WebXGetSnippetProperties(const VARIANT& IdDev, const VARIANT& SnippetNum, VARIANT* Enable,
                                VARIANT* Front, VARIANT* XPos, VARIANT* YPos, VARIANT* Width,
                                VARIANT* Height, VARIANT* Orientation, VARIANT* sColor,
                                VARIANT* Compression, VARIANT* Millimeters, VARIANT* ResultVal);
  void WebXSetImagePropertiesRear(const VARIANT& IdDev, const VARIANT& ImageNum,
                                  const VARIANT& Format, const VARIANT& Paging,
                                  const VARIANT& Resolution, const VARIANT& ColorDepth,
                                  const VARIANT& Threshold, VARIANT* ResultVal);
  void WebXGetImagePropertiesRear(const VARIANT& IdDev, const VARIANT& ImageNum, VARIANT* Format,
                                  VARIANT* Paging, VARIANT* Resolution, VARIANT* ColorDepth,
                                  VARIANT* Threshold, VARIANT* ResultVal);
  void WebXSetImagePropertiesFront(const VARIANT& IdDev, const VARIANT& ImageNum,
                                   const VARIANT& Format, const VARIANT& Paging,
                                   const VARIANT& Resolution, const VARIANT& ColorDepth,
                                   const VARIANT& Threshold, VARIANT* ResultVal);
  void WebXGetImagePropertiesFront(const VARIANT& IdDev, const VARIANT& ImageNum, VARIANT* Format,
                                   VARIANT* Paging, VARIANT* Resolution, VARIANT* ColorDepth,
                                   VARIANT* Threshold, VARIANT* ResultVal);
  void WebXGetRejectSymbol(const VARIANT& IdDev, VARIANT* RejectSymbol, VARIANT* ResultVal);
  void WebXSetRejectSymbol(const VARIANT& IdDev, const VARIANT& RejectSymbol, VARIANT* ResultVal);
  void WebXSetLogFont(const VARIANT& IdDev, const VARIANT& ParamId, VARIANT* ParamValue,
                      VARIANT* ResultVal);
  void WebXSetLogFontFace(const VARIANT& IdDev, const VARIANT& strFaceName, VARIANT* ResultVal);
  void WebXSetPrintAlignment(const VARIANT& IdDev, const VARIANT& PrintLeadingTrailing,
                             VARIANT* ResultVal);
  void WebXSetPrintQuality(const VARIANT& IdDev, const VARIANT& PrintHQDraftNorm,
                           VARIANT* ResultVal);
  void WebXSetStipraEnable(const VARIANT& IdDev, const VARIANT& boolEnable, VARIANT* ResultVal);

  // ---- Events of _DBrellixEvents (event_table.cpp) ----
  void FireXEventSorterConnected();
  void FireXEventSorterDisconnected();
  void FireXEventSorterNewDocument(ULONG* ID);
  void FireXEventSorterSetItemOutput(ULONG* ID);
  void FireXEventSorterDocInsidePocket(ULONG* ID);
  void FireXEventDocCompleted(ULONG* ID);
  void FireXEventSorterException(ULONG* Excp);
  void FireXEventMicrAvailable(ULONG* ID);
  void FireXEventSnippetReady(ULONG* ImageStruct);
  void FireXEventImageReady(ULONG* ImageStruct);
  void FireXEventStandBy(ULONG* Mode);
  void FireXEventDocImageReady(ULONG* DocNumber);
  void FireXEventDocSnippetReady(ULONG* DocNumber, BOOL isFront);
  void FireXEventMagCard(ULONG result);
  void FireXEventSetDownStreamOptions(LONG DocNumber);

  // ---- Internals ----
  // Sets the record and the print font to their defaults (device_parameters.cpp).
  void InitDeviceParameters();
  void SetDefaultParameters();
  // Releases every buffered record through the device library (document_buffers.cpp).
  void FreeAllLocalImages();
  void FreeAllLocalSnippets();
  // Releases every record of docNumber in list order, logging as XFreeImages / XFreeSnippets
  // do; false when the device library refused a release.
  bool FreeImagesOfDocument(LONG docNumber);
  bool FreeSnippetsOfDocument(LONG docNumber);
  // Whether address is the data address of an image or snippet of a buffered record.
  bool HoldsImageData(DWORD address);
  // The print-image cache (print_image_cache.cpp): loads the BMP file at path into it unless
  // it holds that path already (in any letter case); an empty path releases it.
  void LoadPrintImage(LPCSTR path);
  void ReleasePrintImage();

  _DeviceParameters m_DeviceParams;
  LOGFONTA m_PrintFont;
  LPSTR m_CachedImagePath;
  BYTE* m_CachedImageData;
  CPtrList m_ImageList;
  CPtrList m_SnippetList;
  OneDlg* m_pMessageWnd;
};
