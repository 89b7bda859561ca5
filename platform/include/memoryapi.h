// Virtual memory: regions reserved and committed page by page, all below 4 GiB so that
// their addresses fit the 32-bit numbers handed to hosts (winplat/address32.h).
#pragma once
#include "minwindef.h"
#include "winerror.h"

#ifndef WINBASEAPI
#define WINBASEAPI extern "C" WINPLAT_EXPORT
#endif

#define MEM_COMMIT 0x00001000
#define MEM_RESERVE 0x00002000
#define MEM_DECOMMIT 0x00004000
#define MEM_RELEASE 0x00008000
#define MEM_FREE 0x00010000
#define MEM_PRIVATE 0x00020000
#define MEM_RESET 0x00080000
#define MEM_TOP_DOWN 0x00100000

#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40
#define PAGE_EXECUTE_WRITECOPY 0x80

typedef struct _MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;
  PVOID AllocationBase;
  DWORD AllocationProtect;
  WORD PartitionId;
  SIZE_T RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
} MEMORY_BASIC_INFORMATION, *PMEMORY_BASIC_INFORMATION;
static_assert(sizeof(MEMORY_BASIC_INFORMATION) == 48, "MEMORY_BASIC_INFORMATION layout");

// Reserves and/or commits pages (zero-filled). A null lpAddress places the region anywhere
// below 4 GiB, on a page boundary; MEM_COMMIT with a null address reserves as well.
// Fails with ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER or ERROR_INVALID_ADDRESS.
WINBASEAPI LPVOID WINAPI VirtualAlloc(LPVOID lpAddress, SIZE_T dwSize, DWORD flAllocationType,
                                      DWORD flProtect);
// MEM_RELEASE (dwSize 0, lpAddress the region's base) releases the whole region;
// MEM_DECOMMIT returns pages to the reserved state. Anything that is not a region of
// VirtualAlloc gives FALSE with ERROR_INVALID_PARAMETER and changes nothing.
WINBASEAPI BOOL WINAPI VirtualFree(LPVOID lpAddress, SIZE_T dwSize, DWORD dwFreeType);
// Describes the run of pages of equal state and protection that holds lpAddress. Knows the
// regions of VirtualAlloc only: any other address is described as MEM_FREE up to the next
// such region (or to 4 GiB).
WINBASEAPI SIZE_T WINAPI VirtualQuery(LPCVOID lpAddress, PMEMORY_BASIC_INFORMATION lpBuffer,
                                      SIZE_T dwLength);
