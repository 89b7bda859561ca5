// Device operations of the simulated device library (see RaveloAPI.h): feeding and the
// sorter's states, errors, sorter parameters, pockets and track, documents, code lines,
// the identification record, features, the magnetic card reader, the serial port, the
// printer and the engine selection.
//
// Conventions of every function here (as in RaveloAPI.h): nonzero is success, 0 failure,
// unless the function says otherwise; a per-device function fails for an identifier that
// StartUp never returned. Out-arguments are written only on success unless a function
// says otherwise. Numbers are 32-bit (LONG) unless a function says one byte (BYTE) or 16
// bits (USHORT). A function never reads or writes more bytes than the length it is told,
// and fails for a null buffer with a nonzero length. After each per-device call (and
// GetDeviceFeature) GetApiError reports why it failed (RAVELO_API_*), 0 after a success.
#pragma once
#include <cstddef>
#include "RaveloAPI.h"  // the records and notification kinds this builds on
#include "windows.h"

// ---------------------------------------------------------------------------------------
// Codes of the device-parameter record (_DeviceParameters, RaveloAPI.h)
// ---------------------------------------------------------------------------------------
// MICREnabl: nonzero reads the code line of every document.
// MICRFont: RAVELO_MICR_FONT_E13B (default for 0 and unknown values) or
// RAVELO_MICR_FONT_CMC7. The documents are printed in E-13B: read with CMC-7, every digit
// of the code line is rejected (replaced by the reject symbol).
#define RAVELO_MICR_FONT_E13B 1
#define RAVELO_MICR_FONT_CMC7 2
// RejectSymbol: 0 stands for '?'.
// ExtraParam1: JPEG quality 1..100 of every JPEG image and snippet; 0 or out of range: 75.
// ExtraParam2: not used.
//
// ImageProperties (FrontImage1, FrontImage2, RearImage1, RearImage2):
//   Format      RAVELO_FORMAT_NONE (0, no image), _BMP (1, uncompressed Windows bitmap),
//               _TIFF_G4 (2, bitonal TIFF with CCITT Group 4), _JPEG (3, grey baseline JPEG);
//               any other value: no image.
//   Paging      not used (single image per file).
//   Resolution  dots per inch, 50..600 (the camera's native steps are 100, 150, 200, 240,
//               300); 0 or out of range: 200.
//   ColorDepth  bits per pixel of a BMP: 1 bitonal, 8 grey; 0 and 24 give 8-bit grey (the
//               camera is monochrome). TIFF G4 is always 1-bit, JPEG always 8-bit grey.
//   Threshold   black/white threshold for bitonal images, 1..255 (pixels darker are
//               black); 0 or out of range: 128.
// SnippetProperties (Snippets[0..9]):
//   Enable, Front   take the snippet, from the front (nonzero) or rear side
//   XPos, YPos, Width, Height
//                   the rectangle from the side's top-left corner, in millimetres when
//                   Millimiters is nonzero, else in hundredths of an inch; clipped to the
//                   document; a rectangle wholly outside it gives no snippet (and the
//                   sorter error RAVELO_SORTER_ENCODE_FAILED for that document)
//   Orientation     not used (snippets keep the document's orientation)
//   Color           bits per pixel as ColorDepth
//   Compression     an image format as Format; RAVELO_FORMAT_NONE: no snippet
//   The snippet has the resolution and threshold of image 1 of its side.
// PrintEnable: with RAVELO_PRINT_ON each document fed is printed on; the ink drops it uses
//   (RAVELO_DROPS_PER_DOCUMENT_*) add to the printer's drops counter.
// OneDocMode: nonzero feeds one document per StartFeeding (then the sorter stands by).
// FeedingMode: RAVELO_FEEDING_CONTINUOUS (1, and 0), RAVELO_FEEDING_MANUAL (2: one document
//   per StartFeeding, as OneDocMode).
#define RAVELO_FEEDING_CONTINUOUS 1
#define RAVELO_FEEDING_MANUAL 2
#define RAVELO_DROPS_PER_DOCUMENT_DRAFT 600
#define RAVELO_DROPS_PER_DOCUMENT_NORMAL 1200
#define RAVELO_DROPS_PER_DOCUMENT_HIGH_QUALITY 2400

// ---------------------------------------------------------------------------------------
// The feeding road
// ---------------------------------------------------------------------------------------
// After StartFeeding the device's feeding thread takes the documents one by one. The
// parameter record in force is the one the device held at StartFeeding. For each
// document it posts, in this order:
//   RAVELO_NOTIFY_NEW_DOCUMENT (2)       value: document number
//   RAVELO_NOTIFY_MICR_AVAILABLE (3)     value: document number; only with MICREnabl
//   RAVELO_NOTIFY_SET_ITEM_OUTPUT (4)    value: document number
//   RAVELO_NOTIFY_IMAGES (7)             value: address of the image record; only when the
//                                        parameters ask for at least one image
//   RAVELO_NOTIFY_SNIPPETS (8)           value: address of a snippet record; one record per
//                                        side with snippets taken, front first
//   RAVELO_NOTIFY_DOC_INSIDE_POCKET (5)  value: document number
//   RAVELO_NOTIFY_DOC_COMPLETED (9)      value: document number
// A document that jams, or is fed together with the next one, posts NEW_DOCUMENT and then
// RAVELO_NOTIFY_EXCEPTION (6) with RAVELO_EXCP_JAM or RAVELO_EXCP_DOUBLE_FEED; the sorter
// is jammed and refuses feeding until FreeTrack. When the feeder runs empty, and after the
// one document of one-document mode, the sorter posts RAVELO_NOTIFY_STAND_BY (10) with
// value 1 and is on line again (an empty feeder leaves GetSorterError at
// RAVELO_SORTER_FEEDER_EMPTY). StopFeeding ends the run after the current document
// without a stand-by notification; ShutDown ends it the same way.
//
// Pace: documents start at most SetMaxDPM per minute (0: at once), and each first waits the
// device's settings delay (ravelo_test_device.h) and the feed delay sorter parameter.
//
// Image record (_ImagesStruct of RAVELO_NOTIFY_IMAGES): the images of one document in the
// order front image 1, front image 2, rear image 1, rear image 2, leaving out those the
// parameters do not ask for and those the document lacks (a missing rear). ImageCount is
// the number of entries; isFront is 1. Each entry holds one whole image file.
// Snippet record (RAVELO_NOTIFY_SNIPPETS): the snippets of one side in slot order;
// isFront 1 for the front side, 0 for the rear; ImageCount the number of snippets.
// When a record cannot be allocated its notification is left out and the sorter error is
// RAVELO_SORTER_ENCODE_FAILED.
//
// Code line: GetMicrCodeline hands out the code lines of the documents read, each once,
// oldest first, so that one call after each RAVELO_NOTIFY_MICR_AVAILABLE returns that
// document's line whatever the pace. Once every line has been handed out, further calls
// return the last one again, until a newer document is read. StartFeeding and ShutDown
// discard every line, so that a call before the next document is read fails.

// ---------------------------------------------------------------------------------------
// Errors and states
// ---------------------------------------------------------------------------------------
// API errors (GetApiError): why the library's last call failed, for the whole library.
#define RAVELO_API_OK 0                 // "No error"
#define RAVELO_API_UNKNOWN_DEVICE 1     // "Unknown device identifier"
#define RAVELO_API_NULL_ARGUMENT 2      // "Missing argument"
#define RAVELO_API_BUFFER_TOO_SMALL 3   // "Buffer too small"
#define RAVELO_API_INVALID_PARAMETER 4  // "Invalid parameter"
#define RAVELO_API_OUT_OF_MEMORY 5      // "Not enough memory"
#define RAVELO_API_REFUSED 6            // "Refused by the sorter" (see GetSorterError)
#define RAVELO_API_NOT_AVAILABLE 7      // "Not available"
#define RAVELO_API_SCRIPTED 8           // "Failure set by a test"
#define RAVELO_API_LAST 8

// USB errors (GetUsbError): the connection to the device.
#define RAVELO_USB_OK 0            // "No error"
#define RAVELO_USB_DISCONNECTED 1  // "Device not connected" (after ShutDown)
#define RAVELO_USB_LAST 1

// Device errors (GetDeviceError): the hardware condition the device reports.
#define RAVELO_DEVICE_OK 0              // "No error"
#define RAVELO_DEVICE_COVER_OPEN 1      // "Cover open"
#define RAVELO_DEVICE_JAM 2             // "Document jammed in the track"
#define RAVELO_DEVICE_DOUBLE_FEED 3     // "Double feed"
#define RAVELO_DEVICE_FEEDER_EMPTY 4    // "Feeder empty"
#define RAVELO_DEVICE_CAPTURE_FAILED 5  // "Image capture failed"
#define RAVELO_DEVICE_LAST 5

// Sorter errors (GetSorterError): the outcome of the sorter's last operation (0 once one
// is accepted), or why its feeding run stopped.
#define RAVELO_SORTER_OK 0             // "No error"
#define RAVELO_SORTER_WRONG_STATE 1    // "Not accepted in the sorter's state"
#define RAVELO_SORTER_COVER_OPEN 2     // "Cover open"
#define RAVELO_SORTER_FEEDER_EMPTY 3   // "Feeder empty"
#define RAVELO_SORTER_JAM 4            // "Document jam"
#define RAVELO_SORTER_DOUBLE_FEED 5    // "Double feed"
#define RAVELO_SORTER_ENCODE_FAILED 6  // "Image could not be produced"
#define RAVELO_SORTER_LAST 6

// Device states (GetDeviceState).
//   Idle            started, not yet on line
//   ChangeParameters  ChangeParameters accepted (parameters may be changed; OnLine next)
//   OnLine          ready to feed
//   Feeding         feeding documents
//   Jammed          a document stopped in the track: FreeTrack
//   ShutDown        ShutDown accepted: nothing but a new StartUp
// Accepted calls by state: OnLine from Idle, ChangeParameters and OnLine; ChangeParameters
// from Idle, ChangeParameters and OnLine; StartFeeding from OnLine only (refused with the
// cover open or an empty feeder); StopFeeding while feeding only; FreeTrack in every state
// but ShutDown (it clears a jam, and does nothing on a free track); ShutDown always.
// SetSorterParameter, SetMaxPocket and EnableFranking are refused while feeding.
#define RAVELO_STATE_IDLE 0               // "Idle"
#define RAVELO_STATE_CHANGE_PARAMETERS 1  // "Changing parameters"
#define RAVELO_STATE_ONLINE 2             // "On line"
#define RAVELO_STATE_FEEDING 3            // "Feeding"
#define RAVELO_STATE_JAMMED 4             // "Jammed"
#define RAVELO_STATE_SHUT_DOWN 5          // "Shut down"
#define RAVELO_STATE_LAST 5

RAVELOAPI BOOL WINAPI GetUsbError(LONG IdDev, LONG* pError);
RAVELOAPI BOOL WINAPI GetDeviceError(LONG IdDev, LONG* pError);
// The library's last API error; the call itself leaves it unchanged.
RAVELOAPI BOOL WINAPI GetApiError(LONG* pError);
RAVELOAPI BOOL WINAPI GetSorterError(LONG IdDev, LONG* pError);
RAVELOAPI BOOL WINAPI GetDeviceState(LONG IdDev, LONG* pState);

// ---------------------------------------------------------------------------------------
// States and feeding
// ---------------------------------------------------------------------------------------
// Each fails (RAVELO_API_REFUSED, the reason in GetSorterError) where the table of states
// above refuses it.
RAVELOAPI BOOL WINAPI ShutDown(LONG IdDev);
RAVELOAPI BOOL WINAPI ChangeParameters(LONG IdDev);
RAVELOAPI BOOL WINAPI OnLine(LONG IdDev);
RAVELOAPI BOOL WINAPI StartFeeding(LONG IdDev);
// Returns once the current document is done: no further document of the run is posted.
RAVELOAPI BOOL WINAPI StopFeeding(LONG IdDev);
// Clears a jam: the documents in the track are ejected into Pocket (0: pocket 1), which
// must be 0 or 1..the maximum pocket. Feeding may start again.
RAVELOAPI BOOL WINAPI FreeTrack(LONG IdDev, BYTE Pocket);
// *pFlag = 1 when the feeder holds no document, else 0.
RAVELOAPI BOOL WINAPI IsFeederEmpty(LONG DeviceID, LONG* pFlag);
// *pFlag = 1 when no document is stopped in the track, else 0.
RAVELOAPI BOOL WINAPI IsTrackFree(LONG DeviceID, LONG* pFlag);

// DPM limit: documents per minute, 0 (no limit: at once, the default) or 1 to
// RAVELO_MAX_DPM; other values fail (RAVELO_API_INVALID_PARAMETER).
#define RAVELO_MAX_DPM 300
RAVELOAPI BOOL WINAPI SetMaxDPM(LONG IdDev, LONG Dpm);
RAVELOAPI BOOL WINAPI GetMaxDPM(LONG IdDev, LONG* pDpm);

// ---------------------------------------------------------------------------------------
// Pockets and documents
// ---------------------------------------------------------------------------------------
// The sorter has RAVELO_POCKETS pockets, numbered from 1. SetMaxPocket limits the pockets
// used to 1..Pocket (1..RAVELO_POCKETS, default RAVELO_POCKETS). SetPocket routes a
// document the device fed and sorted (any state; not a jammed or double-fed one) into a
// pocket 1..the maximum pocket; a document goes to pocket 1 unless routed.
#define RAVELO_POCKETS 2
RAVELOAPI BOOL WINAPI GetAvailablePockets(LONG DeviceID, BYTE* pPockets);
RAVELOAPI BOOL WINAPI SetMaxPocket(LONG DeviceID, BYTE Pocket);
RAVELOAPI BOOL WINAPI SetPocket(LONG IdDev, LONG IdDoc, BYTE Pocket);
// The length of a document the device fed, in millimetres (a check: 152); fails for a
// document number the device never fed (RAVELO_API_INVALID_PARAMETER).
RAVELOAPI BOOL WINAPI GetDocumentLength(LONG IdDev, LONG IdDoc, LONG* pDocLen);

// Document types (GetDocumentType) of a document the device fed.
#define RAVELO_DOC_UNKNOWN 0        // code-line reading was off
#define RAVELO_DOC_CHECK 1          // a check whose code line was read whole
#define RAVELO_DOC_CHECK_REJECTS 2  // a check whose code line holds rejected characters
#define RAVELO_DOC_NOT_PROCESSED 3  // the document jammed or was double-fed
RAVELOAPI BOOL WINAPI GetDocumentType(LONG DeviceID, LONG docID, LONG* pDocType);

// ---------------------------------------------------------------------------------------
// Sorter parameters
// ---------------------------------------------------------------------------------------
// One sorter parameter as GetSorterParameter fills it: 48 bytes, the caller's.
typedef struct _AParameter {
  CHAR Description[35];  // zero-terminated ANSI text
  CHAR Units[5];         // zero-terminated; "" for a plain number or a switch
  USHORT CurrentVal;
  USHORT DefaultVal;
  USHORT Min;
  USHORT Max;
} _AParameter;
static_assert(sizeof(_AParameter) == 48, "_AParameter is 48 bytes");
static_assert(offsetof(_AParameter, Description) == 0 && offsetof(_AParameter, Units) == 35 &&
                  offsetof(_AParameter, CurrentVal) == 40 &&
                  offsetof(_AParameter, DefaultVal) == 42 && offsetof(_AParameter, Min) == 44 &&
                  offsetof(_AParameter, Max) == 46,
              "_AParameter offsets");

// Sorter parameter identifiers: description, units, range, default. The values are kept
// per device and start at their defaults with every StartUp. The feed delay adds to each
// document's wait; the simulated sorter keeps and reports the others without acting on
// them (its documents are all 152 mm checks, and its faults come from its settings).
#define RAVELO_PARAM_DOUBLE_FEED_DETECT 1  // "Double feed detection", "", 0..1, 1
#define RAVELO_PARAM_DOUBLE_FEED_SENS 2    // "Double feed sensitivity", "%", 0..100, 50
#define RAVELO_PARAM_MIN_DOC_LENGTH 3      // "Minimum document length", "mm", 90..250, 110
#define RAVELO_PARAM_MAX_DOC_LENGTH 4      // "Maximum document length", "mm", 90..250, 235
#define RAVELO_PARAM_FEED_DELAY 5          // "Feed delay", "ms", 0..5000, 0
#define RAVELO_PARAM_POCKET_CAPACITY 6     // "Pocket capacity", "docs", 1..500, 250
#define RAVELO_PARAM_INK_DENSITY 7         // "Ink density", "%", 10..100, 60
#define RAVELO_PARAM_MICR_GAIN 8           // "MICR reader gain", "%", 50..150, 100
#define RAVELO_PARAM_LAST 8
// A value outside its range, or an unknown identifier, fails
// (RAVELO_API_INVALID_PARAMETER); refused while feeding. The minimum document length
// cannot exceed the maximum.
RAVELOAPI BOOL WINAPI SetSorterParameter(LONG IdDev, USHORT ParamId, USHORT ParamVal);
RAVELOAPI BOOL WINAPI GetSorterParameter(LONG IdDev, USHORT ParamId, _AParameter* pParam);

// ---------------------------------------------------------------------------------------
// Code lines
// ---------------------------------------------------------------------------------------
// Code-line text: 'T' transit, 'U' on-us, '$' amount, '-' dash, digits, ' ' between
// fields, the reject symbol for an unreadable character (ravelo_device/check.h).
// Writes the next code line (see "Code line" above) and its terminator into Buffer, at most
// Len bytes; fails when no document's line was read since StartFeeding
// (RAVELO_API_NOT_AVAILABLE) or when line and terminator need more than Len bytes
// (RAVELO_API_BUFFER_TOO_SMALL, nothing written).
RAVELOAPI BOOL WINAPI GetMicrCodeline(LONG IdDev, CHAR* Buffer, LONG Len);
// OCR fonts (GetOCRCodeline): the documents carry E-13B only.
#define RAVELO_OCR_FONT_E13B 1
// Recognises the code line printed on a front image that the device produced and that is
// still held in a live record: pImage is the image's data address (an ImageEntry's
// pImage). The line read optically has no magnetic rejects. Font: RAVELO_OCR_FONT_E13B
// (other values fail with RAVELO_API_INVALID_PARAMETER); Threshold 0..255 (0: 128).
// Fails with RAVELO_API_NOT_AVAILABLE for any other address or a rear image or snippet,
// and as GetMicrCodeline for the buffer.
RAVELOAPI BOOL WINAPI GetOCRCodeline(LONG IdDev, const void* pImage, CHAR* Buffer, LONG Len,
                                     LONG Font, LONG Threshold);

// ---------------------------------------------------------------------------------------
// Identification record
// ---------------------------------------------------------------------------------------
// The device's identification record: 84 bytes, the caller's. Numbers little-endian.
typedef struct _tagDevices {
  CHAR Model[11];  // "RV-3000"
  BYTE FwMajor;    // firmware version
  BYTE FwMinor;
  BYTE Reserved1[3];
  LONG SerialNumber;
  LONG MaxDpm;         // RAVELO_MAX_DPM
  LONG Pockets;        // RAVELO_POCKETS
  LONG MicrFonts;      // bit (1 << font): E-13B and CMC-7
  LONG ImageFormats;   // bit (1 << RAVELO_FORMAT_*): BMP, TIFF G4, JPEG
  LONG MaxResolution;  // dots per inch: 600
  BYTE PrinterType;    // 0 none, 1 ink-jet
  BYTE Reserved2[3];
  LONG PrinterLines;    // lines the printer prints on a document: 4
  LONG MagCardReader;   // 1: a magnetic card reader is fitted
  LONG SerialPorts;     // 1: one RS-232 port
  LONG FeederCapacity;  // documents: 100
  LONG TrackLength;     // millimetres: 480
  LONG MinDocLength;    // millimetres: 90
  LONG MaxDocLength;    // millimetres: 250
  LONG MinDocHeight;    // millimetres: 55
  LONG MaxDocHeight;    // millimetres: 110
  LONG DocumentsFed;    // documents fed since StartUp
} _tagDevices;
static_assert(sizeof(_tagDevices) == 84, "_tagDevices is 84 bytes");
static_assert(
    offsetof(_tagDevices, Model) == 0 && offsetof(_tagDevices, FwMajor) == 11 &&
        offsetof(_tagDevices, FwMinor) == 12 && offsetof(_tagDevices, SerialNumber) == 16 &&
        offsetof(_tagDevices, MaxDpm) == 20 && offsetof(_tagDevices, Pockets) == 24 &&
        offsetof(_tagDevices, MicrFonts) == 28 && offsetof(_tagDevices, ImageFormats) == 32 &&
        offsetof(_tagDevices, MaxResolution) == 36 && offsetof(_tagDevices, PrinterType) == 40 &&
        offsetof(_tagDevices, PrinterLines) == 44 && offsetof(_tagDevices, MagCardReader) == 48 &&
        offsetof(_tagDevices, SerialPorts) == 52 && offsetof(_tagDevices, FeederCapacity) == 56 &&
        offsetof(_tagDevices, TrackLength) == 60 && offsetof(_tagDevices, MinDocLength) == 64 &&
        offsetof(_tagDevices, MaxDocLength) == 68 && offsetof(_tagDevices, MinDocHeight) == 72 &&
        offsetof(_tagDevices, MaxDocHeight) == 76 && offsetof(_tagDevices, DocumentsFed) == 80,
    "_tagDevices offsets");
// Fills *pDevices and hands out the device's description text: *ppDescription receives
// the address of a new zero-terminated text in a region of its own (VirtualAlloc), which
// the caller releases with VirtualFree(address, 0, MEM_RELEASE); *pLen receives the text's
// length without the terminator (its value on entry is not used). Nothing is allocated
// when the call fails.
RAVELOAPI BOOL WINAPI GetIDCardDescription(LONG IdDev, CHAR** ppDescription, LONG* pLen,
                                           _tagDevices* pDevices);

// ---------------------------------------------------------------------------------------
// Features
// ---------------------------------------------------------------------------------------
// Feature codes (GetDeviceFeature): text features write zero-terminated text, number
// features a 32-bit little-endian number in the first four bytes.
#define RAVELO_FEATURE_MODEL 1           // text: "RV-3000"
#define RAVELO_FEATURE_FIRMWARE 2        // text: "3.2"
#define RAVELO_FEATURE_POCKETS 3         // number: RAVELO_POCKETS
#define RAVELO_FEATURE_SERIAL_NUMBER 4   // text: the serial number in decimal
#define RAVELO_FEATURE_MAX_DPM 5         // number: RAVELO_MAX_DPM
#define RAVELO_FEATURE_PRINTER 6         // number: 1 (ink-jet printer fitted)
#define RAVELO_FEATURE_MAG_CARD 7        // number: 1 (magnetic card reader fitted)
#define RAVELO_FEATURE_MAX_RESOLUTION 8  // number: 600
#define RAVELO_FEATURE_LAST 8
// Results: RAVELO_FEATURE_OK (1) success; RAVELO_FEATURE_UNKNOWN (2) no such feature, with
// nothing written; 0 any other failure (unknown device, missing buffer, a length below 4 or
// below the text and its terminator). Only exactly 1 is success.
#define RAVELO_FEATURE_OK 1
#define RAVELO_FEATURE_UNKNOWN 2
RAVELOAPI LONG WINAPI GetDeviceFeature(LONG DeviceID, LONG FeatureID, void* pBuffer, LONG Len);

// ---------------------------------------------------------------------------------------
// Magnetic card reader
// ---------------------------------------------------------------------------------------
// A card swiped through the reader (ravelo_test_device.h) posts RAVELO_NOTIFY_MAG_CARD with
// RAVELO_MAGCARD_READ (1) after a good read or RAVELO_MAGCARD_ERROR (0) after a bad one.
// GetMagCardResult writes the track text of the last good read and its terminator, at most
// Len bytes; it fails, leaving an empty text when Len allows, when no card was read or the
// last read was bad, and fails for a text longer than Len - 1 (nothing written).
#define RAVELO_MAGCARD_ERROR 0
#define RAVELO_MAGCARD_READ 1
RAVELOAPI BOOL WINAPI GetMagCardResult(LONG DeviceID, CHAR* Buffer, LONG Len);

// ---------------------------------------------------------------------------------------
// Serial port (a loop-back: what is written is read back)
// ---------------------------------------------------------------------------------------
// Baud rates 1200, 2400, 4800, 9600 (default), 19200, 38400, 57600, 115200; other rates
// fail (RAVELO_API_INVALID_PARAMETER). Setting the rate discards the bytes waiting.
RAVELOAPI BOOL WINAPI Rs232SetBaud(LONG IdDev, LONG BaudRate);
// Sends Len bytes from pData (exactly Len: never more). Up to RAVELO_RS232_CAPACITY bytes
// wait to be read; a write that would exceed it fails and sends nothing
// (RAVELO_API_BUFFER_TOO_SMALL). Len 0 sends nothing and succeeds.
#define RAVELO_RS232_CAPACITY 255
RAVELOAPI BOOL WINAPI Rs232Write(LONG IdDev, const BYTE* pData, BYTE Len);
// *pLen (one byte) = the number of bytes waiting.
RAVELOAPI BOOL WINAPI Rs232GetLen(LONG IdDev, BYTE* pLen);
// Moves min(Len, waiting) bytes into pData, oldest first, and writes nothing else (no
// terminator); succeeds also when nothing waits.
RAVELOAPI BOOL WINAPI Rs232Read(LONG IdDev, BYTE* pData, BYTE Len);

// ---------------------------------------------------------------------------------------
// Printer, imaging adjustments and franking
// ---------------------------------------------------------------------------------------
RAVELOAPI BOOL WINAPI ResetPrinterDropsCounter(LONG IdDev);
// The ink drops the printer fired since StartUp or the last reset.
RAVELOAPI BOOL WINAPI ReadPrinterDropsCounter(LONG IdDev, DWORD* pdwDropsCounter);
// *pInserted = 1 (a cartridge is inserted), *pCartridgeID = its identifier
// (RAVELO_CARTRIDGE_ID); the value of *pCartridgeID on entry is not used. Returns 1.
#define RAVELO_CARTRIDGE_ID 0x3A41
RAVELOAPI BOOL WINAPI GetPrinterCartridgeInfo(LONG DeviceID, INT* pInserted, LONG* pCartridgeID);
// Contrast and brightness of a side's camera, each -100..100 (0 neutral); kept per side
// and reported in the test interface; the simulated camera renders at neutral settings.
RAVELOAPI BOOL WINAPI SetImageAdjustment(LONG IdDev, LONG Contrast, LONG Brightness, BOOL Front);
// Franking: the rear of every later document carries the franking stamp "FRANKED" in its
// endorsement area. TrailingEdgeAlignment 0 (leading edge) or 1 (trailing edge) and
// StartPosition 0..150 millimetres from that edge are kept (the test interface reports
// them); other values fail (RAVELO_API_INVALID_PARAMETER). Refused while feeding. Lasts
// until ShutDown.
RAVELOAPI BOOL WINAPI EnableFranking(LONG DeviceID, LONG TrailingEdgeAlignment, LONG StartPosition);

// ---------------------------------------------------------------------------------------
// Engine selection (no device identifier; results are plain numbers, not 0/nonzero)
// ---------------------------------------------------------------------------------------
// Engines: RAVELO_ENGINE_USB (1, the default) and RAVELO_ENGINE_NETWORK (2).
// RApiSetDeviceEngine returns RAVELO_ENGINE_RESULT_OK (0) or RAVELO_ENGINE_UNKNOWN (-1);
// RApiGetError returns the engine error of the last RApi call (0 none,
// RAVELO_ENGINE_UNKNOWN, RAVELO_ENGINE_BUFFER).
// RApiGetVersion and RApiGetErrorString write zero-terminated text of at most MaxLen bytes
// and return RAVELO_ENGINE_RESULT_OK, or RAVELO_ENGINE_BUFFER (-2) when the text and its
// terminator need more (nothing written); RApiGetErrorString knows 0, -1 and -2.
#define RAVELO_ENGINE_USB 1
#define RAVELO_ENGINE_NETWORK 2
#define RAVELO_ENGINE_RESULT_OK 0
#define RAVELO_ENGINE_UNKNOWN (-1)  // "Unknown engine"
#define RAVELO_ENGINE_BUFFER (-2)   // "Buffer too small"
RAVELOAPI LONG WINAPI RApiSetDeviceEngine(LONG engine);
RAVELOAPI LONG WINAPI RApiGetError();
RAVELOAPI LONG WINAPI RApiGetVersion(CHAR* Buffer, LONG MaxLen);  // "3.0.0.0 USB" etc.
RAVELOAPI LONG WINAPI RApiGetErrorString(LONG errorcode, CHAR* Buffer, LONG MaxLen);

// ---------------------------------------------------------------------------------------
// Texts: releases, versions, errors and states
// ---------------------------------------------------------------------------------------
// Each writes a zero-terminated text of at most Len bytes into Buffer; it fails, writing
// nothing, for a null Buffer (RAVELO_API_NULL_ARGUMENT) or when the text and its terminator
// need more than Len bytes (RAVELO_API_BUFFER_TOO_SMALL).
// Releases of the library ("3.0.0.0") and of its USB driver ("2.1.0.0"); no device, and the
// last API error is left as it was.
RAVELOAPI BOOL WINAPI GetApiRelease(CHAR* Buffer, BYTE Len);
RAVELOAPI BOOL WINAPI GetDriverRelease(CHAR* Buffer, BYTE Len);
// The device's firmware version ("3.2", as RAVELO_FEATURE_FIRMWARE) and its serial number in
// decimal (as RAVELO_FEATURE_SERIAL_NUMBER).
RAVELOAPI BOOL WINAPI GetFwVersion(LONG IdDev, CHAR* Buffer, BYTE Len);
RAVELOAPI BOOL WINAPI GetSerialNumber(LONG IdDev, CHAR* Buffer, BYTE Len);
// The text (quoted at each code under "Errors and states") of the code that GetUsbError,
// GetDeviceError, GetSorterError or GetDeviceState reports for the device now, a value a
// test scripted for that function (RaveloTest_SetReportedValue) included. A code without a
// text fails (RAVELO_API_NOT_AVAILABLE).
RAVELOAPI BOOL WINAPI GetUsbErrorString(LONG IdDev, CHAR* Buffer, LONG Len);
RAVELOAPI BOOL WINAPI GetDeviceErrorString(LONG IdDev, CHAR* Buffer, LONG Len);
RAVELOAPI BOOL WINAPI GetSorterErrorString(LONG IdDev, CHAR* Buffer, LONG Len);
RAVELOAPI BOOL WINAPI GetDeviceStateString(LONG IdDev, CHAR* Buffer, LONG Len);
// The text of the code GetApiError reports; like GetApiError it leaves the last API error
// as it was.
RAVELOAPI BOOL WINAPI GetApiErrorString(CHAR* Buffer, LONG Len);

// ---------------------------------------------------------------------------------------
// Print jobs and virtual endorsement (printing_jobs.cpp)
// ---------------------------------------------------------------------------------------
// Image sources (the last argument of SendPrinterData and SetVirtualEndorsement):
//   RAVELO_IMAGE_SOURCE_PATH    the image argument is the NUL-terminated path of a BMP file
//                               (at most RAVELO_PRINT_PATH_MAX characters), which the
//                               library reads during the call
//   RAVELO_IMAGE_SOURCE_MEMORY  the image argument is the address of a packed
//                               device-independent bitmap: a BMP file's content after its
//                               14-byte file header
// Bitmaps accepted, either way: a BITMAPINFOHEADER (biSize 40 or more), width 1..
// RAVELO_PRINT_IMAGE_MAX_SIDE, height 1..RAVELO_PRINT_IMAGE_MAX_SIDE (either row order),
// one plane, 1, 4, 8, 24 or 32 bits, uncompressed (BI_RGB). Its size is biSize, then the
// colour table (biClrUsed entries, or 2^bits when 0 for up to 8 bits; at most 2^bits or 256),
// 4 bytes each, then |height| rows of ((width * bits + 31) / 32) * 4 bytes. A bitmap in memory
// is read up to that size and no further, so the caller must own that many bytes at the
// address. A BMP file must hold that size after its header.
#define RAVELO_IMAGE_SOURCE_PATH 0
#define RAVELO_IMAGE_SOURCE_MEMORY 1
#define RAVELO_PRINT_IMAGE_MAX_SIDE 4096
#define RAVELO_PRINT_TEXT_MAX 255
#define RAVELO_PRINT_PATH_MAX 259
// A print job for the ink-jet printer: Text (ANSI, at most RAVELO_PRINT_TEXT_MAX characters;
// null: none) in Font, TextOffset millimetres from the document's edge, and an optional image
// (null: none) of source ImgSrcType at ImgOffset millimetres; Head names the print head and
// is kept as given. The job replaces the printer's previous one and is copied during the
// call. While printing is on (RAVELO_PRINT_ON in the record in force for feeding), the text
// is printed on the rear of every document the device feeds and shows there as a line of the
// rear image. Fails for a text too long, an image source other than the two with an image, or
// a bitmap that is not one of the accepted (RAVELO_API_INVALID_PARAMETER), and for a file
// that cannot be read (RAVELO_API_NOT_AVAILABLE); the previous job then stays.
RAVELOAPI BOOL WINAPI SendPrinterData(LONG IdDev, LONG Head, LOGFONTA Font, LPCSTR Text,
                                      LONG TextOffset, const void* Image, LONG ImgOffset,
                                      LONG ImgSrcType);
// Virtual endorsement: RAVELO_VE_AREAS areas (1..RAVELO_VE_AREAS), each with properties, a
// text and a bitmap. The text of every enabled area with a text shows as a line of the rear
// image of every document the device feeds, after the printer's line.
#define RAVELO_VE_AREAS 4
// Area properties. Their data is 16 bytes: a RECT (left, top, right, bottom) or one 32-bit
// value in the first four bytes. A setter reads only what its property takes.
#define RAVELO_VE_PROP_ENABLE 1  // value: nonzero shows the area; default 0
#define RAVELO_VE_PROP_RECT \
  2  // RECT: millimetres from the rear's top-left corner; default
     // all 0; right below left or bottom above top is refused
#define RAVELO_VE_PROP_LAST 2
// Results of the two property functions: RAVELO_VE_OK (1) success; RAVELO_VE_UNKNOWN (2) no
// such area or property, nothing changed or written; 0 any other failure (unknown device,
// null data, a refused value). Only exactly 1 is success. The getter writes the RECT whole,
// a value in four bytes.
#define RAVELO_VE_OK 1
#define RAVELO_VE_UNKNOWN 2
RAVELOAPI LONG WINAPI SetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                        const void* pData);
RAVELOAPI LONG WINAPI GetVirtualEndorsementAreaProperty(LONG DeviceID, LONG areaID, LONG propID,
                                                        void* pData);
// Gives an area its text (null: none; at most RAVELO_PRINT_TEXT_MAX characters) and bitmap
// (null: none) of source BmpSrcType, checked and copied as by SendPrinterData; both replace
// the area's previous ones. Fails as SendPrinterData, and for an unknown area
// (RAVELO_API_INVALID_PARAMETER).
RAVELOAPI BOOL WINAPI SetVirtualEndorsement(LONG DeviceID, LONG areaID, LPCSTR sText,
                                            const void* pBmp, LONG BmpSrcType);
