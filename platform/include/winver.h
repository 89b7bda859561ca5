// Version resources: the fixed file information, its constants, and the readers that take a
// module's version resource (RT_VERSION 1) from its file by path.
//
// The resource is a tree of blocks, each {WORD wLength; WORD wValueLength; WORD wType (1 text,
// 0 binary); WCHAR szKey[] with terminator; padding to 32 bits; value (wValueLength bytes, or
// WCHARs for text); padding to 32 bits; children}. The root "VS_VERSION_INFO" holds a
// VS_FIXEDFILEINFO; its children are "StringFileInfo" (string tables keyed by language and
// code page in hexadecimal, e.g. "040904B0", holding the texts) and "VarFileInfo" (the Var
// "Translation": DWORDs of language in the low word and code page in the high word).
// winplat/version_block.h lays such a resource out at compile time.
#pragma once
#include "minwindef.h"
#include "winerror.h"
#include "libloaderapi.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

#define VS_FILE_INFO RT_VERSION
#define VS_VERSION_INFO 1
#define VS_USER_DEFINED 100

#define VS_FFI_SIGNATURE 0xFEEF04BDu
#define VS_FFI_STRUCVERSION 0x00010000u
#define VS_FFI_FILEFLAGSMASK 0x0000003Fu

// dwFileFlags
#define VS_FF_DEBUG 0x00000001u
#define VS_FF_PRERELEASE 0x00000002u
#define VS_FF_PATCHED 0x00000004u
#define VS_FF_PRIVATEBUILD 0x00000008u
#define VS_FF_INFOINFERRED 0x00000010u
#define VS_FF_SPECIALBUILD 0x00000020u

// dwFileOS
#define VOS_UNKNOWN 0x00000000u
#define VOS_DOS 0x00010000u
#define VOS_OS216 0x00020000u
#define VOS_OS232 0x00030000u
#define VOS_NT 0x00040000u
#define VOS_WINCE 0x00050000u
#define VOS__BASE 0x00000000u
#define VOS__WINDOWS16 0x00000001u
#define VOS__PM16 0x00000002u
#define VOS__PM32 0x00000003u
#define VOS__WINDOWS32 0x00000004u
#define VOS_DOS_WINDOWS16 0x00010001u
#define VOS_DOS_WINDOWS32 0x00010004u
#define VOS_NT_WINDOWS32 0x00040004u

// dwFileType and dwFileSubtype
#define VFT_UNKNOWN 0x00000000u
#define VFT_APP 0x00000001u
#define VFT_DLL 0x00000002u
#define VFT_DRV 0x00000003u
#define VFT_FONT 0x00000004u
#define VFT_VXD 0x00000005u
#define VFT_STATIC_LIB 0x00000007u
#define VFT2_UNKNOWN 0x00000000u

typedef struct tagVS_FIXEDFILEINFO {
  DWORD dwSignature;  // VS_FFI_SIGNATURE
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;  // major << 16 | minor
  DWORD dwFileVersionLS;  // build << 16 | revision
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
} VS_FIXEDFILEINFO;
static_assert(sizeof(VS_FIXEDFILEINFO) == 52, "VS_FIXEDFILEINFO layout");

// The size of the buffer that GetFileVersionInfo fills for the module file at
// lptstrFilename (a path, or a name the dynamic linker searches for); *lpdwHandle, when
// given, is set to 0. The module is loaded as a data file (its DllMain does not run; its
// static constructors do, as loading a shared object runs them) and released again.
// 0 on failure: ERROR_FILE_NOT_FOUND (no such file), ERROR_BAD_FORMAT (not a module),
// ERROR_RESOURCE_DATA_NOT_FOUND (a module without resources), ERROR_RESOURCE_TYPE_NOT_FOUND
// or ERROR_RESOURCE_NAME_NOT_FOUND (no version resource), ERROR_INVALID_DATA (a resource
// whose root block is not a "VS_VERSION_INFO" block within the resource's size).
// The narrow forms take the file system's own bytes for the name, as LoadLibraryA does.
WINBASEAPI DWORD WINAPI GetFileVersionInfoSizeW(LPCWSTR lptstrFilename, LPDWORD lpdwHandle);
WINBASEAPI DWORD WINAPI GetFileVersionInfoSizeA(LPCSTR lptstrFilename, LPDWORD lpdwHandle);

// Copies the version resource into lpData (dwHandle is ignored), followed by the area in
// which VerQueryValueA puts its 8-bit copies of the texts. A buffer shorter than the size
// GetFileVersionInfoSize gave gets the part of the resource that fits, with the root's
// length cut to it, and no text area; nothing is written past dwLen. FALSE with the errors
// above, or ERROR_INVALID_PARAMETER for a null lpData or a dwLen of 0.
WINBASEAPI BOOL WINAPI GetFileVersionInfoW(LPCWSTR lptstrFilename, DWORD dwHandle, DWORD dwLen,
                                           LPVOID lpData);
WINBASEAPI BOOL WINAPI GetFileVersionInfoA(LPCSTR lptstrFilename, DWORD dwHandle, DWORD dwLen,
                                           LPVOID lpData);

// Finds lpSubBlock, names separated by backslashes and compared case-insensitively, in the
// block at pBlock: "\" gives the VS_FIXEDFILEINFO (*puLen its size in bytes),
// "\VarFileInfo\Translation" the translation array (*puLen in bytes),
// "\StringFileInfo\040904B0\FileVersion" a text (*puLen in characters, the terminator
// included). *lplpBuffer points into pBlock; a block without value gives TRUE with
// *puLen 0. FALSE when the name is not there (ERROR_RESOURCE_TYPE_NOT_FOUND), when a block
// on the way is malformed (ERROR_INVALID_DATA: a length shorter than its header or past the
// space its parent leaves, a key without terminator, a text value without terminator, a
// root value that is not a VS_FIXEDFILEINFO), or for null arguments
// (ERROR_INVALID_PARAMETER). Nothing is read past the root's wLength.
WINBASEAPI BOOL WINAPI VerQueryValueW(LPCVOID pBlock, LPCWSTR lpSubBlock, LPVOID* lplpBuffer,
                                      PUINT puLen);
// The narrow form: lpSubBlock in the ANSI code page; binary values as above. A text comes
// back converted to the ANSI code page, written into the text area that GetFileVersionInfo
// leaves after the resource (each text has a place of its own there, so earlier results
// stay valid), *puLen in bytes with the terminator. The 8 bytes after the resource's
// 32-bit-padded end say whether the area is there, so for texts pBlock must be a buffer
// from GetFileVersionInfo; a truncated copy, which has no area, gives FALSE with
// ERROR_INSUFFICIENT_BUFFER.
WINBASEAPI BOOL WINAPI VerQueryValueA(LPCVOID pBlock, LPCSTR lpSubBlock, LPVOID* lplpBuffer,
                                      PUINT puLen);

#ifdef UNICODE
#define GetFileVersionInfoSize GetFileVersionInfoSizeW
#define GetFileVersionInfo GetFileVersionInfoW
#define VerQueryValue VerQueryValueW
#else
#define GetFileVersionInfoSize GetFileVersionInfoSizeA
#define GetFileVersionInfo GetFileVersionInfoA
#define VerQueryValue VerQueryValueA
#endif
