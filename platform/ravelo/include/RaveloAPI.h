// RaveloAPI: the device library of the desktop check scanner (simulated on this platform).
//
// Every function is exported by its plain name with C linkage. Results: nonzero is success,
// 0 failure, unless a function says otherwise.
//
// Device identifier: StartUp returns a positive 32-bit identifier; every per-device function
// takes it first. A function called with an identifier that StartUp never returned fails.
//
// Notifications: after StartUp(hWnd, nMessage) the library posts nMessage to hWnd for each
// event of the device, with the notification kind (RAVELO_NOTIFY_*) in wParam and a 32-bit
// value in lParam. Notifications are posted from the library's own thread in the order in
// which the device produces them; the window's thread receives them through its message
// loop. For RAVELO_NOTIFY_IMAGES and RAVELO_NOTIFY_SNIPPETS the value is the 32-bit address
// of an _ImagesStruct that the library allocated below 4 GiB; it stays valid until the
// caller hands it to FreeImagesBuffer or FreeSnippetBuffer.
#pragma once
#include <cstddef>
#include "windows.h"

#define RAVELOAPI extern "C" __attribute__((visibility("default")))

// Notification kinds (wParam of the notification message).
#define RAVELO_NOTIFY_SORTER_CONNECTED 0     // value: 0
#define RAVELO_NOTIFY_SORTER_DISCONNECTED 1  // value: 0
#define RAVELO_NOTIFY_NEW_DOCUMENT 2         // value: document number
#define RAVELO_NOTIFY_MICR_AVAILABLE 3       // value: document number
#define RAVELO_NOTIFY_SET_ITEM_OUTPUT 4      // value: document number
#define RAVELO_NOTIFY_DOC_INSIDE_POCKET 5    // value: document number
#define RAVELO_NOTIFY_EXCEPTION 6            // value: exception code (RAVELO_EXCP_*)
#define RAVELO_NOTIFY_IMAGES 7               // value: address of an image _ImagesStruct
#define RAVELO_NOTIFY_SNIPPETS 8             // value: address of a snippet _ImagesStruct
#define RAVELO_NOTIFY_DOC_COMPLETED 9        // value: document number
#define RAVELO_NOTIFY_STAND_BY 10            // value: low 16 bits nonzero when entering stand-by
#define RAVELO_NOTIFY_MAG_CARD 11            // value: result of the magnetic card read
#define RAVELO_NOTIFY_DOWNSTREAM_OPTIONS 12  // value: document number
#define RAVELO_NOTIFY_LAST 12

// Exception codes of RAVELO_NOTIFY_EXCEPTION.
#define RAVELO_EXCP_JAM 1
#define RAVELO_EXCP_DOUBLE_FEED 2
#define RAVELO_EXCP_FEEDER_EMPTY 3
#define RAVELO_EXCP_COVER_OPEN 4

#define MAX_SNIPPETS 10

// Image properties of one image of one side (front or rear, image 1 or 2).
typedef struct _ImageProperties {
  LONG Format;      // RAVELO_FORMAT_*; 0: no image
  LONG Paging;      // 0: single image
  LONG Resolution;  // dots per inch; 0: the device's default (200)
  LONG ColorDepth;  // bits per pixel: 1, 8 or 24; 0: 8
  LONG Threshold;   // black/white threshold for 1-bit images, 0..255; 0: 128
} ImageProperties;
static_assert(sizeof(ImageProperties) == 20, "ImageProperties layout");
static_assert(offsetof(ImageProperties, Format) == 0 && offsetof(ImageProperties, Paging) == 4 &&
                  offsetof(ImageProperties, Resolution) == 8 &&
                  offsetof(ImageProperties, ColorDepth) == 12 &&
                  offsetof(ImageProperties, Threshold) == 16,
              "ImageProperties offsets");

// Image formats (ImageProperties.Format).
#define RAVELO_FORMAT_NONE 0
#define RAVELO_FORMAT_BMP 1
#define RAVELO_FORMAT_TIFF_G4 2
#define RAVELO_FORMAT_JPEG 3

// One snippet: a rectangle cut from one side of the document.
typedef struct _SnippetProperties {
  LONG Enable;  // nonzero: the snippet is taken
  LONG Front;   // nonzero: from the front side, else from the rear
  LONG XPos;    // left edge
  LONG YPos;    // top edge
  LONG Width;
  LONG Height;
  LONG Orientation;  // 0, 90, 180 or 270 degrees
  LONG Color;        // bits per pixel as ColorDepth
  LONG Compression;  // an image format (RAVELO_FORMAT_*)
  LONG Millimiters;  // nonzero: positions and sizes in millimetres, else in 1/100 inch
} SnippetProperties;
static_assert(sizeof(SnippetProperties) == 40, "SnippetProperties layout");
static_assert(offsetof(SnippetProperties, Enable) == 0 && offsetof(SnippetProperties, Front) == 4 &&
                  offsetof(SnippetProperties, XPos) == 8 &&
                  offsetof(SnippetProperties, YPos) == 12 &&
                  offsetof(SnippetProperties, Width) == 16 &&
                  offsetof(SnippetProperties, Height) == 20 &&
                  offsetof(SnippetProperties, Orientation) == 24 &&
                  offsetof(SnippetProperties, Color) == 28 &&
                  offsetof(SnippetProperties, Compression) == 32 &&
                  offsetof(SnippetProperties, Millimiters) == 36,
              "SnippetProperties offsets");

// Bits of _DeviceParameters.PrintEnable.
#define RAVELO_PRINT_ON 0x1
#define RAVELO_PRINT_TRAILING 0x2
#define RAVELO_PRINT_HIGH_QUALITY 0x100
#define RAVELO_PRINT_DRAFT 0x200
#define RAVELO_PRINT_STIPRA 0x10000

// The device-parameter record: 520 bytes, always passed whole and by value.
typedef struct _DeviceParameters {
  LONG MICREnabl;        // nonzero: read the MICR code line
  LONG MICRFont;         // MICR font: 1 E-13B, 2 CMC-7
  LONG SaveMICRSamples;  // nonzero: keep MICR waveform samples
  LONG MICRSpaces;       // nonzero: report spaces in the code line
  CHAR RejectSymbol;     // stands for an unreadable code-line character
  BYTE Reserved[3];
  LONG ExtraParam1;
  LONG ExtraParam2;
  ImageProperties FrontImage1;
  ImageProperties FrontImage2;
  ImageProperties RearImage1;
  ImageProperties RearImage2;
  SnippetProperties Snippets[MAX_SNIPPETS];
  LONG PrintEnable;  // RAVELO_PRINT_* bits
  LONG OneDocMode;   // nonzero: feed one document per StartFeeding
  LONG FeedingMode;  // 1: continuous, 2: manual
} _DeviceParameters;
static_assert(sizeof(_DeviceParameters) == 520, "_DeviceParameters is 520 bytes");
static_assert(offsetof(_DeviceParameters, MICREnabl) == 0, "MICREnabl");
static_assert(offsetof(_DeviceParameters, MICRFont) == 4, "MICRFont");
static_assert(offsetof(_DeviceParameters, SaveMICRSamples) == 8, "SaveMICRSamples");
static_assert(offsetof(_DeviceParameters, MICRSpaces) == 12, "MICRSpaces");
static_assert(offsetof(_DeviceParameters, RejectSymbol) == 16, "RejectSymbol");
static_assert(offsetof(_DeviceParameters, Reserved) == 17, "Reserved");
static_assert(offsetof(_DeviceParameters, ExtraParam1) == 20, "ExtraParam1");
static_assert(offsetof(_DeviceParameters, ExtraParam2) == 24, "ExtraParam2");
static_assert(offsetof(_DeviceParameters, FrontImage1) == 28, "FrontImage1");
static_assert(offsetof(_DeviceParameters, FrontImage2) == 48, "FrontImage2");
static_assert(offsetof(_DeviceParameters, RearImage1) == 68, "RearImage1");
static_assert(offsetof(_DeviceParameters, RearImage2) == 88, "RearImage2");
static_assert(offsetof(_DeviceParameters, Snippets) == 108, "Snippets");
static_assert(offsetof(_DeviceParameters, Snippets) + 9 * sizeof(SnippetProperties) == 468,
              "10th snippet slot");
static_assert(offsetof(_DeviceParameters, PrintEnable) == 508, "PrintEnable");
static_assert(offsetof(_DeviceParameters, OneDocMode) == 512, "OneDocMode");
static_assert(offsetof(_DeviceParameters, FeedingMode) == 516, "FeedingMode");

// One image of a document record: the 32-bit address of its bytes and their count.
typedef struct _ImageEntry {
  DWORD pImage;
  DWORD Len;
} ImageEntry;
static_assert(sizeof(ImageEntry) == 8, "ImageEntry layout");

// A document record of images (RAVELO_NOTIFY_IMAGES) or snippets (RAVELO_NOTIFY_SNIPPETS).
// Image n (from 1) is ImageTable element n - 1; ImageCount elements exist. Image records
// hold the front images then the rear images that the parameters ask for; snippet records
// the enabled snippets of one side, in slot order.
typedef struct _ImagesStruct {
  LONG DocNumber;
  DWORD ImageTable;  // 32-bit address of ImageCount ImageEntry elements
  SHORT isFront;     // snippet records: nonzero for the front side
  USHORT Reserved;
  DWORD ImageCount;
} _ImagesStruct;
static_assert(offsetof(_ImagesStruct, DocNumber) == 0 && offsetof(_ImagesStruct, ImageTable) == 4 &&
                  offsetof(_ImagesStruct, isFront) == 8 &&
                  offsetof(_ImagesStruct, ImageCount) == 12 && sizeof(_ImagesStruct) == 16,
              "_ImagesStruct layout");

// Starts the device and registers the window and message of its notifications; a later
// call registers again. Returns the device identifier (positive), or 0 on failure.
//
// Configuration: when the environment variable RAVELO_SETTINGS names a file, every StartUp
// reads it, and the devices started from then on are loaded with its deck and show its
// faults. The file holds "key = value" lines (blank lines and '#' comments ignored):
//   deck_seed = N, deck_size = N (0..100000)   a generated deck (defaults 1 and 10)
//   deck_file = PATH                           read the deck from this file instead: one
//                                              check a line, "<routing> <account> <check
//                                              number> <amount> [payee ...]"
//   jam_at = K, double_feed_at = K             document K (from 1) jams, or is fed with
//                                              the next one (0: never)
//   feeder_empty_after = N                     the feeder is empty after N documents
//   unreadable_codeline_at = K, missing_rear_at = K, cover_open = true|false,
//   delay_ms = N (0..60000)                    pause per document
// A file that cannot be read, an unknown or repeated key, a bad value or a bad deck file
// makes StartUp fail (GetApiError: RAVELO_API_INVALID_PARAMETER) and writes the first bad
// line to the debugger output.
#define RAVELO_SETTINGS_VARIABLE "RAVELO_SETTINGS"
RAVELOAPI LONG WINAPI StartUp(HWND hWnd, UINT nMessage);

// Sends the whole parameter record to the device.
RAVELOAPI BOOL WINAPI SetDeviceParameters(LONG IdDev, _DeviceParameters Params);

// Release a document record (and its images) that an image or snippet notification handed
// out. A record is released once; an address that is no live record of that kind fails and
// releases nothing.
RAVELOAPI BOOL WINAPI FreeImagesBuffer(_ImagesStruct* pImages);
RAVELOAPI BOOL WINAPI FreeSnippetBuffer(_ImagesStruct* pSnippets);

// The device operations: feeding, sorter, code lines, records, serial port and texts.
#include "RaveloAPI_operations.h"
