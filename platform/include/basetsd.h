// Pointer-sized and fixed-width integer types with their Windows names (64-bit Windows model).
#pragma once
#include <cstddef>
#include <cstdint>

typedef int8_t INT8;
typedef uint8_t UINT8;
typedef int16_t INT16;
typedef uint16_t UINT16;
typedef int32_t INT32;
typedef uint32_t UINT32;
typedef int64_t INT64;
typedef uint64_t UINT64;
typedef int32_t LONG32;
typedef uint32_t ULONG32;
typedef uint32_t DWORD32;
typedef uint64_t DWORD64;
typedef int64_t LONG64;
typedef uint64_t ULONG64;

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR SSIZE_T;

static_assert(sizeof(INT_PTR) == sizeof(void*), "pointer-sized integer");
