// Test interface of the simulated device's operations (with ravelo_test.h): load a deck and
// faults, script one call's result or the value a call reports, and read what the device
// received and did.
#pragma once
#include <cstdint>
#include "RaveloAPI.h"
#include "ravelo_test.h"

// The device's settings: its deck and its faults (see ravelo_device/faults.h for their
// meaning and the settings file). deck_file, when not null or empty, names a deck file
// read instead of the generated deck.
struct RaveloDeviceSettings {
  uint64_t deck_seed;
  int32_t deck_size;
  int32_t jam_at;
  int32_t double_feed_at;
  int32_t feeder_empty_after;
  int32_t unreadable_codeline_at;
  int32_t missing_rear_at;
  int32_t cover_open;
  int32_t delay_ms;
  const char* deck_file;
};
// The defaults: seed 1, 10 documents, no faults, no delay.
RAVELOAPI void RaveloTest_DefaultSettings(RaveloDeviceSettings* settings);

// Settings of the devices started from now on: each device loads its own feeder on the
// first operation that names it, so a device started earlier but not yet used by any
// operation takes them as well.
// FALSE, and nothing changed, when the deck file cannot be read; `error` (capacity
// errorLen, may be null) then holds "line N: message" of the first bad line.
RAVELOAPI BOOL RaveloTest_SetStartSettings(const RaveloDeviceSettings* settings, char* error,
                                           uint32_t errorLen);
// Reloads a started device's feeder with these settings, from its first document.
// FALSE while it feeds, for an unknown device, or for a bad deck file (as above).
RAVELOAPI BOOL RaveloTest_ApplySettings(LONG IdDev, const RaveloDeviceSettings* settings,
                                        char* error, uint32_t errorLen);
// The same from a settings file ("key = value" lines) or a deck file; a bad line is
// reported in `error` with its line number and nothing changes.
RAVELOAPI BOOL RaveloTest_ApplySettingsFile(LONG IdDev, const char* path, char* error,
                                            uint32_t errorLen);
RAVELOAPI BOOL RaveloTest_LoadDeckFile(LONG IdDev, const char* path, char* error,
                                       uint32_t errorLen);
// A generated deck of `count` documents from `seed`, keeping the device's faults.
RAVELOAPI BOOL RaveloTest_LoadDeck(LONG IdDev, uint64_t seed, int32_t count);

// The next call of `function` only returns `result` (and does nothing else; GetApiError
// then reports RAVELO_API_SCRIPTED for a 0); scripted results of RaveloTest_SetResult apply
// to the calls after it. Every function of RaveloAPI_operations.h can be scripted by name.
RAVELOAPI void RaveloTest_SetNextResult(const char* function, LONG result);
// Every later successful call of `function` reports `value` in its number out-argument
// (one-byte out-arguments receive its low 8 bits) instead of the device's own value.
RAVELOAPI void RaveloTest_SetReportedValue(const char* function, LONG value);
// Clears the results of RaveloTest_SetNextResult and the values of
// RaveloTest_SetReportedValue.
RAVELOAPI void RaveloTest_ClearDeviceScripts();

// Waits until the device's feeding run has ended (at once when it is not feeding), then
// until the notifications it queued are posted. FALSE for an unknown device or on timeout.
RAVELOAPI BOOL RaveloTest_WaitFeedingDone(LONG IdDev, uint32_t timeoutMs);

// What the device received and did.
struct RaveloDeviceReport {
  _DeviceParameters params;  // the record in force for the last StartFeeding
  int32_t documents_fed;     // documents taken from the feeder since StartUp or a reload
  int32_t documents_left;    // documents left in the feeder
  int32_t contrast[2];       // SetImageAdjustment, [0] rear, [1] front
  int32_t brightness[2];
  int32_t franking;  // 1 after EnableFranking
  int32_t franking_trailing;
  int32_t franking_start;
  int32_t baud_rate;
  int32_t max_pocket;
  int32_t dpm;
};
RAVELOAPI BOOL RaveloTest_GetDeviceReport(LONG IdDev, RaveloDeviceReport* report);
// The pocket a document fed by the device went into; 0 for an unknown document and for one
// still stopped in the track (a jammed document goes where FreeTrack ejects it).
RAVELOAPI int32_t RaveloTest_DocumentPocket(LONG IdDev, LONG IdDoc);

// Swipes a card through the magnetic reader: a good read (text = the track data) or a bad
// one posts RAVELO_NOTIFY_MAG_CARD. FALSE for an unknown device or without a window.
RAVELOAPI BOOL RaveloTest_SwipeMagCard(LONG IdDev, const char* text, BOOL good);
