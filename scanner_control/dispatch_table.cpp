// The dispatch table of _DBrellix, in dispid order (the block 162 to 169 stands as 162, 164,
// 166, 168, 163, 165, 167, 169). Every entry names its dispid; 6, 8, 89 and 90 are unassigned.
#include "brellix_ctrl.h"

BEGIN_DISPATCH_MAP(CBrellixCtrl, COleControl)
DISP_FUNCTION_ID(CBrellixCtrl, "XStartUp", 1, XStartUp, VT_EMPTY, VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetAPIRelease", 2, XGetAPIRelease, VT_EMPTY,
                 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDriverRelease", 3, XGetDriverRelease, VT_EMPTY,
                 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetFWVersion", 4, XGetFWVersion, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSerialNumber", 5, XGetSerialNumber, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetIDCardDescription", 7, XGetIDCardDescription, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_PI2 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetUSBError", 9, XGetUSBError, VT_EMPTY, VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetUSBErrorString", 10, XGetUSBErrorString, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDeviceError", 11, XGetDeviceError, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDeviceErrorString", 12, XGetDeviceErrorString, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetApiError", 13, XGetApiError, VT_EMPTY, VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetApiErrorString", 14, XGetApiErrorString, VT_EMPTY,
                 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSorterError", 15, XGetSorterError, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSorterErrorString", 16, XGetSorterErrorString, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDeviceState", 17, XGetDeviceState, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDeviceStateString", 18, XGetDeviceStateString, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XShutDown", 19, XShutDown, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XChangeParameters", 20, XChangeParameters, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XOnLine", 21, XOnLine, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XOffLine", 22, XOffLine, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetSorterParameter", 23, XSetSorterParameter, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSorterParameter", 24, XGetSorterParameter, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetDeviceParameters", 25, XSetDeviceParameters, VT_EMPTY,
                 VTS_I4 VTS_VARIANT VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetMaxDPM", 26, XSetMaxDPM, VT_EMPTY, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMaxDPM", 27, XGetMaxDPM, VT_EMPTY, VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XStartFeeding", 28, XStartFeeding, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XStopFeeding", 29, XStopFeeding, VT_EMPTY, VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeTrack", 30, XFreeTrack, VT_EMPTY, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetPocket", 31, XSetPocket, VT_EMPTY, VTS_I4 VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDocumentLength", 32, XGetDocumentLength, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMicrCodeline", 33, XGetMicrCodeline, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetOCRCodeline", 34, XGetOCRCodeline, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PBSTR VTS_I4 VTS_I2 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSendPrinterData", 35, XSendPrinterData, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PBSTR VTS_I4 VTS_PBSTR VTS_I4 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeImageBuffer", 36, XFreeImageBuffer, VT_EMPTY, VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeSnippetBuffer", 37, XFreeSnippetBuffer, VT_EMPTY,
                 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetMICREnabling", 38, XSetMICREnabling, VT_EMPTY,
                 VTS_I4 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMICREnabling", 39, XGetMICREnabling, VT_EMPTY,
                 VTS_I4 VTS_PBOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetMICRFont", 40, XSetMICRFont, VT_EMPTY, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMICRFont", 41, XGetMICRFont, VT_EMPTY, VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetSaveMICRSamples", 42, XSetSaveMICRSamples, VT_EMPTY,
                 VTS_I4 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSaveMICRSamples", 43, XGetSaveMICRSamples, VT_EMPTY,
                 VTS_I4 VTS_PBOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetMICRSpaces", 44, XSetMICRSpaces, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMICRSpaces", 45, XGetMICRSpaces, VT_EMPTY,
                 VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetPrintEnable", 46, XSetPrintEnable, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetPrintEnable", 47, XGetPrintEnable, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetOneDocMode", 48, XSetOneDocMode, VT_EMPTY,
                 VTS_I4 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetOneDocMode", 49, XGetOneDocMode, VT_EMPTY,
                 VTS_I4 VTS_PBOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetFeedingMode", 50, XSetFeedingMode, VT_EMPTY,
                 VTS_I4 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetFeedingMode", 51, XGetFeedingMode, VT_EMPTY,
                 VTS_I4 VTS_PBOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetSnippetProperties", 52, XSetSnippetProperties, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I4 VTS_BOOL VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_I2
                     VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSnippetProperties", 53, XGetSnippetProperties, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI4 VTS_PBOOL VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2
                     VTS_PI2 VTS_PBOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetImagePropertiesRear", 54, XSetImagePropertiesRear, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetImagePropertiesRear", 55, XGetImagePropertiesRear, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI4 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetImagePropertiesFront", 56, XSetImagePropertiesFront,
                 VT_EMPTY, VTS_I4 VTS_I2 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetImagePropertiesFront", 57, XGetImagePropertiesFront,
                 VT_EMPTY, VTS_I4 VTS_I2 VTS_PI4 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetImage", 58, XGetImage, VT_EMPTY,
                 VTS_I2 VTS_I2 VTS_PI4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSnippet", 59, XGetSnippet, VT_EMPTY,
                 VTS_I2 VTS_I2 VTS_PI4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetRejectSymbol", 60, XGetRejectSymbol, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetRejectSymbol", 61, XSetRejectSymbol, VT_EMPTY,
                 VTS_I4 VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XDeviceStateStringBstr", 62, XDeviceStateStringBstr, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XDeviceErrorString", 63, XDeviceErrorString, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetSorterParameterSingle", 64, XGetSorterParameterSingle, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PBSTR VTS_PBSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetLogFont", 65, XSetLogFont, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetIdCardDescriptionSingle", 66, XGetIdCardDescriptionSingle,
                 VT_EMPTY, VTS_I4 VTS_PBSTR VTS_PI2 VTS_I2 VTS_PBSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XWriteImageFile", 67, XWriteImageFile, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I2 VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XWriteSnippetFile", 68, XWriteSnippetFile, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I2 VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetLogFontFace", 69, XSetLogFontFace, VT_EMPTY,
                 VTS_I4 VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSendPrinterDataFromFile", 70, XSendPrinterDataFromFile, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PBSTR VTS_I4 VTS_BSTR VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XResetPrinterDropsCounter", 71, XResetPrinterDropsCounter, VT_EMPTY,
                 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XReadPrinterDropsCounter", 72, XReadPrinterDropsCounter, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetImageAdjustment", 73, XSetImageAdjustment, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I2 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRs232SetBaud", 74, XRs232SetBaud, VT_EMPTY, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRs232Write", 75, XRs232Write, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRs232GetLen", 76, XRs232GetLen, VT_EMPTY, VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRs232Read", 77, XRs232Read, VT_EMPTY,
                 VTS_I4 VTS_PI4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetPrintAlignment", 78, XSetPrintAlignment, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetPrintQuality", 79, XSetPrintQuality, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeImages", 80, XFreeImages, VT_EMPTY, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeSnippets", 81, XFreeSnippets, VT_EMPTY, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRS232WriteString", 82, XRS232WriteString, VT_EMPTY,
                 VTS_I4 VTS_BSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRS232ReadString", 83, XRS232ReadString, VT_EMPTY,
                 VTS_I4 VTS_PBSTR VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXStartUp", 84, WebXStartUp, VT_EMPTY, VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXShutDown", 96, WebXShutDown, VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXOnLine", 98, WebXOnLine, VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXOffLine", 99, WebXOffLine, VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXStartFeeding", 105, WebXStartFeeding, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXStopFeeding", 106, WebXStopFeeding, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeImages", 152, WebXFreeImages, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeSnippets", 153, WebXFreeSnippets, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeAllImages", 158, XFreeAllImages, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeAllSnippets", 160, XFreeAllSnippets, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CBrellixCtrl, "XIsFeederEmpty", 162, XIsFeederEmpty, VT_I2, VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XEnableCompressionErrorsOnFile", 164,
                 XEnableCompressionErrorsOnFile, VT_I2, VTS_I4 VTS_I2 VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetAvailablePockets", 166, XGetAvailablePockets, VT_I2,
                 VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetMaxPocket", 168, XSetMaxPocket, VT_I2, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetStipraEnable", 170, XSetStipraEnable, VT_EMPTY,
                 VTS_I4 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetPrinterCartridgeInfo", 172, XGetPrinterCartridgeInfo, VT_I2,
                 VTS_I4 VTS_PI4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiGetVersion", 174, XRApiGetVersion, VT_BSTR,
                 VTS_PBSTR VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiSetDeviceEngine", 175, XRApiSetDeviceEngine, VT_I4,
                 VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiGetError", 176, XRApiGetError, VT_I4, VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiGetErrorString", 177, XRApiGetErrorString, VT_BSTR,
                 VTS_I4 VTS_PBSTR VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDeviceFeature", 182, XGetDeviceFeature, VT_VARIANT,
                 VTS_I4 VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMagCardResult", 184, XGetMagCardResult, VT_BSTR, VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetVirtualEndorsementAreaProperty", 186,
                 XSetVirtualEndorsementAreaProperty, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetVirtualEndorsementAreaProperty", 187,
                 XGetVirtualEndorsementAreaProperty, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_I4 VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetVirtualEndorsementProperty", 188,
                 XSetVirtualEndorsementProperty, VT_EMPTY, VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetVirtualEndorsementProperty", 189,
                 XGetVirtualEndorsementProperty, VT_EMPTY, VTS_I4 VTS_I4 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetVirtualEndorsement", 190, XSetVirtualEndorsement, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetVirtualEndorsementFromFile", 191,
                 XSetVirtualEndorsementFromFile, VT_EMPTY, VTS_I4 VTS_I4 VTS_BSTR VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XEnableFranking", 198, XEnableFranking, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDocumentType", 200, XGetDocumentType, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XIsTrackFree", 202, XIsTrackFree, VT_EMPTY, VTS_I4 VTS_PI4 VTS_PI2)
END_DISPATCH_MAP()
