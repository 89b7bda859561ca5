// Module resources. A module with resources (strings, dialog templates, bitmaps, version,
// registry scripts, type library) exports one table of them under the C symbol
// WINPLAT_RESOURCE_SYMBOL; FindResource, LoadString, LoadTypeLib and the registrar read it.
#pragma once
#include <cstdint>

#define WINPLAT_RESOURCE_SYMBOL "WinplatModuleResources"

namespace winplat {

// A resource type or name is a 16-bit number (string null) or a string (number 0).
struct ResourceEntry {
  uint16_t type_id;
  const char16_t* type_name;
  uint16_t id;
  const char16_t* name;
  uint16_t language;  // 0: neutral
  const void* data;
  uint32_t size;  // bytes at data
};

struct ResourceTable {
  uint32_t count;
  const ResourceEntry* entries;
};

// A resource's bytes, for a resource that a module defines in a source of its own.
struct ResourceBytes {
  const void* data;
  uint32_t size;
};

// Type numbers for table rows (the RT_ names of libloaderapi.h are resource-name pointers).
inline constexpr uint16_t kRtVersion = 16;
inline constexpr uint16_t kRtManifest = 24;

// Data formats of the resource kinds, as this platform's resource compiler lays them out:
//  RT_STRING (6):  one entry per string, id = string id, data = UTF-16 text without
//                  terminator, size = its length in bytes.
//  RT_DIALOG (5):  data = a winplat::DialogTemplate (winuser.h).
//  RT_BITMAP (2):  data = a packed device-independent bitmap (BITMAPINFOHEADER first).
//  RT_VERSION (16): id VS_VERSION_INFO (1), data = the VS_VERSIONINFO tree in its binary
//                  layout (winver.h), size = the root's wLength; winplat/version_block.h
//                  lays it out at compile time.
//  RT_MANIFEST (24): data = the manifest's XML text in UTF-8, size = its length in bytes.
//  "REGISTRY":     data = registrar script text in UTF-8, size = its length in bytes.
//  "TYPELIB":      data = the module's type library description (winplat/type_library_data.h).

}  // namespace winplat

// Each module with resources defines this (extern "C", exported) in one of its sources.
extern "C" const winplat::ResourceTable* WinplatModuleResources();
