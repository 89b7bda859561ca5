// Test interface of the simulated printer and virtual endorsement (with ravelo_test.h): what
// the device was last asked to print, and what each endorsement area holds.
#pragma once
#include <cstdint>
#include "RaveloAPI.h"

// The printer's current job (the last SendPrinterData accepted).
struct RaveloPrintJob {
  int32_t jobs;  // print jobs accepted since StartUp
  int32_t head;
  int32_t text_offset;
  int32_t image_offset;
  int32_t image_source;  // RAVELO_IMAGE_SOURCE_*; as given also without an image
  LOGFONTA font;
  char text[RAVELO_PRINT_TEXT_MAX + 1];
  char image_path[RAVELO_PRINT_PATH_MAX + 1];  // the file read; empty for a bitmap in memory
  uint32_t image_length;  // bytes of the packed bitmap the printer holds; 0 for none
};
// FALSE for an unknown device or before its first accepted job.
RAVELOAPI BOOL RaveloTest_GetPrintJob(LONG IdDev, RaveloPrintJob* job);

struct RaveloEndorsementArea {
  int32_t enabled;
  LONG rect[4];  // left, top, right, bottom
  int32_t image_source;
  char text[RAVELO_PRINT_TEXT_MAX + 1];
  char image_path[RAVELO_PRINT_PATH_MAX + 1];
  uint32_t image_length;
};
// FALSE for an unknown device or area.
RAVELOAPI BOOL RaveloTest_GetEndorsementArea(LONG IdDev, LONG areaID, RaveloEndorsementArea* area);

// Copies min(len, length) bytes of the packed bitmap of the print job (areaID 0) or of an
// endorsement area (1..RAVELO_VE_AREAS) and returns its length (0: none, unknown device or
// area).
RAVELOAPI uint32_t RaveloTest_GetPrintedImage(LONG IdDev, LONG areaID, void* buffer, uint32_t len);
