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
DISP_FUNCTION_ID(CBrellixCtrl, "XSetImagePropertiesFront", 56, XSetImagePropertiesFront, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_I4 VTS_I2 VTS_I2 VTS_I2 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetImagePropertiesFront", 57, XGetImagePropertiesFront, VT_EMPTY,
                 VTS_I4 VTS_I2 VTS_PI4 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2 VTS_PI2)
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
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetAPIRelease", 85, WebXGetAPIRelease, VT_EMPTY,
                 VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetDriverRelease", 86, WebXGetDriverRelease, VT_EMPTY,
                 VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetFWVersion", 87, WebXGetFWVersion, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSerialNumber", 88, WebXGetSerialNumber, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetUSBError", 91, WebXGetUSBError, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetDeviceError", 92, WebXGetDeviceError, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetAPIError", 93, WebXGetAPIError, VT_EMPTY,
                 VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSorterError", 94, WebXGetSorterError, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetDeviceState", 95, WebXGetDeviceState, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXShutDown", 96, WebXShutDown, VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXChangeParameters", 97, WebXChangeParameters, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXOnLine", 98, WebXOnLine, VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXOffLine", 99, WebXOffLine, VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetSorterParameter", 100, WebXSetSorterParameter, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSorterParameter", 101, WebXGetSorterParameter, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetDeviceParameters", 102, WebXSetDeviceParameters, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetMaxDPM", 103, WebXSetMaxDPM, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetMaxDPM", 104, WebXGetMaxDPM, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXStartFeeding", 105, WebXStartFeeding, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXStopFeeding", 106, WebXStopFeeding, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeTrack", 107, WebXFreeTrack, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetDocumentLength", 108, WebXGetDocumentLength, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetMicrCodeline", 109, WebXGetMicrCodeline, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetOCRCodeline", 110, WebXGetOCRCodeline, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                     VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSendPrinterData", 111, WebXSendPrinterData, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT VTS_VARIANT
                     VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeImageBuffer", 112, WebXFreeImageBuffer, VT_EMPTY,
                 VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeSnippetBuffer", 113, WebXFreeSnippetBuffer, VT_EMPTY,
                 VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetMICREnabling", 114, WebXSetMICREnabling, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetMICREnabling", 115, WebXGetMICREnabling, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetMICRFont", 116, WebXSetMICRFont, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetMICRFont", 117, WebXGetMICRFont, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetSaveMICRSamples", 118, WebXSetSaveMICRSamples, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSaveMICRSamples", 119, WebXGetSaveMICRSamples, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetMICRSpaces", 120, WebXSetMICRSpaces, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetMICRSpaces", 121, WebXGetMICRSpaces, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetPrintEnable", 122, WebXSetPrintEnable, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetPrintEnable", 123, WebXGetPrintEnable, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetFeedingMode", 124, WebXSetFeedingMode, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetFeedingMode", 125, WebXGetFeedingMode, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetSnippetProperties", 126, WebXSetSnippetProperties, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                     VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSnippetProperties", 127, WebXGetSnippetProperties, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                     VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                         VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetImagePropertiesRear", 128, WebXSetImagePropertiesRear,
                 VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                     VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetImagePropertiesRear", 129, WebXGetImagePropertiesRear,
                 VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                     VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetImagePropertiesFront", 130, WebXSetImagePropertiesFront,
                 VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                     VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetImagePropertiesFront", 131, WebXGetImagePropertiesFront,
                 VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                     VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetImage", 132, WebXGetImage, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSnippet", 133, WebXGetSnippet, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetRejectSymbol", 134, WebXGetRejectSymbol, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetRejectSymbol", 135, WebXSetRejectSymbol, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetSorterParameterSingle", 136, WebXGetSorterParameterSingle,
                 VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                     VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetLogFont", 137, WebXSetLogFont, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetIdCardDescriptionSingle", 138,
                 WebXGetIdCardDescriptionSingle, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXWriteImageFile", 139, WebXWriteImageFile, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXWriteSnippetFile", 140, WebXWriteSnippetFile, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetLogFontFace", 141, WebXSetLogFontFace, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(
    CBrellixCtrl, "WebXSendPrinterDataFromFile", 142, WebXSendPrinterDataFromFile, VT_EMPTY,
    VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXResetPrinterDropsCounter", 143, WebXResetPrinterDropsCounter,
                 VT_EMPTY, VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXReadPrinterDropsCounter", 144, WebXReadPrinterDropsCounter,
                 VT_EMPTY, VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetImageAdjustment", 145, WebXSetImageAdjustment, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRS232SetBaud", 146, WebXRS232SetBaud, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRS232Write", 147, WebXRS232Write, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRS232GetLen", 148, WebXRS232GetLen, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRS232Read", 149, WebXRS232Read, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetPrintAlignment", 150, WebXSetPrintAlignment, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetPrintQuality", 151, WebXSetPrintQuality, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeImages", 152, WebXFreeImages, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeSnippets", 153, WebXFreeSnippets, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetIDCardDescription", 154, WebXGetIDCardDescription, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetPocket", 155, WebXSetPocket, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetOneDocMode", 156, WebXSetOneDocMode, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetOneDocMode", 157, WebXGetOneDocMode, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeAllImages", 158, XFreeAllImages, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeAllImages", 159, WebXFreeAllImages, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CBrellixCtrl, "XFreeAllSnippets", 160, XFreeAllSnippets, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXFreeAllSnippets", 161, WebXFreeAllSnippets, VT_EMPTY, VTS_NONE)
DISP_FUNCTION_ID(CBrellixCtrl, "XIsFeederEmpty", 162, XIsFeederEmpty, VT_I2, VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XEnableCompressionErrorsOnFile", 164,
                 XEnableCompressionErrorsOnFile, VT_I2, VTS_I4 VTS_I2 VTS_BSTR VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetAvailablePockets", 166, XGetAvailablePockets, VT_I2,
                 VTS_I4 VTS_PI2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetMaxPocket", 168, XSetMaxPocket, VT_I2, VTS_I4 VTS_I2 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXIsFeederEmpty", 163, WebXIsFeederEmpty, VT_I2,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXEnableCompressionErrorsOnFile", 165,
                 WebXEnableCompressionErrorsOnFile, VT_I2,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetAvailablePockets", 167, WebXGetAvailablePockets, VT_I2,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetMaxPocket", 169, WebXSetMaxPocket, VT_I2,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XSetStipraEnable", 170, XSetStipraEnable, VT_EMPTY,
                 VTS_I4 VTS_BOOL VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetStipraEnable", 171, WebXSetStipraEnable, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetPrinterCartridgeInfo", 172, XGetPrinterCartridgeInfo, VT_I2,
                 VTS_I4 VTS_PI4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetPrinterCartridgeInfo", 173, WebXGetPrinterCartridgeInfo,
                 VT_I2, VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiGetVersion", 174, XRApiGetVersion, VT_BSTR,
                 VTS_PBSTR VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiSetDeviceEngine", 175, XRApiSetDeviceEngine, VT_I4,
                 VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiGetError", 176, XRApiGetError, VT_I4, VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "XRApiGetErrorString", 177, XRApiGetErrorString, VT_BSTR,
                 VTS_I4 VTS_PBSTR VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRApiGetVersion", 178, WebXRApiGetVersion, VT_BSTR,
                 VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRApiSetDeviceEngine", 179, WebXRApiSetDeviceEngine, VT_I4,
                 VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRApiGetError", 180, WebXRApiGetError, VT_I4, VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXRApiGetErrorString", 181, WebXRApiGetErrorString, VT_BSTR,
                 VTS_VARIANT VTS_PVARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDeviceFeature", 182, XGetDeviceFeature, VT_VARIANT,
                 VTS_I4 VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetDeviceFeature", 183, WebXGetDeviceFeature, VT_VARIANT,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetMagCardResult", 184, XGetMagCardResult, VT_BSTR, VTS_I4 VTS_PI4)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetMagCardResult", 185, WebXGetMagCardResult, VT_BSTR,
                 VTS_VARIANT VTS_PVARIANT)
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
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetVirtualEndorsementProperty", 192,
                 WebXSetVirtualEndorsementProperty, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetVirtualEndorsementProperty", 193,
                 WebXGetVirtualEndorsementProperty, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetVirtualEndorsementAreaProperty", 194,
                 WebXSetVirtualEndorsementAreaProperty, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT
                     VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetVirtualEndorsementAreaProperty", 195,
                 WebXGetVirtualEndorsementAreaProperty, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT
                     VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetVirtualEndorsement", 196, WebXSetVirtualEndorsement,
                 VT_EMPTY, VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXSetVirtualEndorsementFromFile", 197,
                 WebXSetVirtualEndorsementFromFile, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XEnableFranking", 198, XEnableFranking, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_I4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXEnableFranking", 199, WebXEnableFranking, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XGetDocumentType", 200, XGetDocumentType, VT_EMPTY,
                 VTS_I4 VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXGetDocumentType", 201, WebXGetDocumentType, VT_EMPTY,
                 VTS_VARIANT VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
DISP_FUNCTION_ID(CBrellixCtrl, "XIsTrackFree", 202, XIsTrackFree, VT_EMPTY, VTS_I4 VTS_PI4 VTS_PI2)
DISP_FUNCTION_ID(CBrellixCtrl, "WebXIsTrackFree", 203, WebXIsTrackFree, VT_EMPTY,
                 VTS_VARIANT VTS_PVARIANT VTS_PVARIANT)
END_DISPATCH_MAP()
