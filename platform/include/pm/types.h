// Base types of the windowing layer: scalars, handles and message parameters.
// Handles are opaque pointer-sized values; message parameters are pointer-sized and untyped.
#pragma once

#include <cstdint>

#if defined(PM_BUILDING_LAYER)
// Exports the symbol even when the layer is compiled with hidden visibility as the default.
#define PM_API __attribute__((visibility("default")))
#else
#define PM_API
#endif

using BYTE = std::uint8_t;
using CHAR = char;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = std::uint32_t;
using PVOID = void*;
using PSZ = char*;
using PCSZ = const char*;
using APIRET = ULONG;

// BOOL is a 32-bit integer, so a true value need not equal 1. Test against FALSE, not TRUE.
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

using LHANDLE = std::uintptr_t;
using HAB = LHANDLE;
using HMQ = LHANDLE;
using HWND = LHANDLE;
using HPS = LHANDLE;
using HDC = LHANDLE;
using HBITMAP = LHANDLE;
using HPOINTER = LHANDLE;
using HACCEL = LHANDLE;
using HMODULE = LHANDLE;
using HEV = LHANDLE;
using HDIR = LHANDLE;
using TID = ULONG;
constexpr LHANDLE NULLHANDLE = 0;

using MPARAM = void*;
using MRESULT = void*;

struct POINTL { LONG x = 0; LONG y = 0; };
struct SIZEL { LONG cx = 0; LONG cy = 0; };
// Inclusive-exclusive: a rectangle covers xLeft..xRight-1 and yBottom..yTop-1.
struct RECTL { LONG xLeft = 0; LONG yBottom = 0; LONG xRight = 0; LONG yTop = 0; };

// Message parameter packing, as the front end reads and writes them.
inline MPARAM MPVOID() { return nullptr; }
// The cast drops const so that read-only data can travel in a message. Only the address is
// carried, so the data must live until the receiver has finished with it.
inline MPARAM MPFROMP(const void* p) { return const_cast<void*>(p); }
inline MPARAM MPFROMHWND(HWND h) { return reinterpret_cast<MPARAM>(h); }
// The signed type keeps negative numbers intact: -1 fills the whole parameter with one bits, and
// LONGFROMMP cuts it back to -1.
inline MPARAM MPFROMLONG(std::intptr_t l) { return reinterpret_cast<MPARAM>(l); }
// Widened as unsigned, so 0xFFFF arrives as 65535 and the bits above the low 16 are zero.
inline MPARAM MPFROMSHORT(USHORT s) { return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(s)); }
// lo 0x0012 and hi 0x0034 give 0x00340012. Each half is widened before the shift, because a USHORT
// promotes to int and a hi of 0x8000 or more would reach its sign bit.
inline MPARAM MPFROM2SHORT(USHORT lo, USHORT hi) {
    return reinterpret_cast<MPARAM>(static_cast<std::uintptr_t>(lo) | (static_cast<std::uintptr_t>(hi) << 16));
}
inline PVOID PVOIDFROMMP(MPARAM mp) { return mp; }
inline HWND HWNDFROMMP(MPARAM mp) { return reinterpret_cast<HWND>(mp); }
// Keeps the low 32 bits, so a 64-bit pointer does not survive this; use PVOIDFROMMP for pointers.
inline LONG LONGFROMMP(MPARAM mp) { return static_cast<LONG>(reinterpret_cast<std::intptr_t>(mp)); }
inline ULONG ULONGFROMMP(MPARAM mp) { return static_cast<ULONG>(reinterpret_cast<std::uintptr_t>(mp)); }
inline USHORT SHORT1FROMMP(MPARAM mp) { return static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(mp) & 0xFFFF); }
// Returns an unsigned half. A negative coordinate packed as 0xFFFE reads as 65534 until it is cast
// to SHORT, which gives -2.
inline USHORT SHORT2FROMMP(MPARAM mp) { return static_cast<USHORT>((reinterpret_cast<std::uintptr_t>(mp) >> 16) & 0xFFFF); }
// Tests the full width, so a pointer whose low 32 bits are zero still counts as true.
inline BOOL BOOLFROMMP(MPARAM mp) { return reinterpret_cast<std::uintptr_t>(mp) != 0; }

inline MRESULT MRFROMLONG(std::intptr_t l) { return reinterpret_cast<MRESULT>(l); }
inline MRESULT MRFROMSHORT(USHORT s) { return reinterpret_cast<MRESULT>(static_cast<std::uintptr_t>(s)); }
inline MRESULT MRFROM2SHORT(USHORT lo, USHORT hi) { return MPFROM2SHORT(lo, hi); }
inline MRESULT MRFROMP(const void* p) { return const_cast<void*>(p); }
inline LONG LONGFROMMR(MRESULT mr) { return static_cast<LONG>(reinterpret_cast<std::intptr_t>(mr)); }
inline USHORT SHORT1FROMMR(MRESULT mr) { return static_cast<USHORT>(reinterpret_cast<std::uintptr_t>(mr) & 0xFFFF); }
inline USHORT SHORT2FROMMR(MRESULT mr) { return static_cast<USHORT>((reinterpret_cast<std::uintptr_t>(mr) >> 16) & 0xFFFF); }
inline PVOID PVOIDFROMMR(MRESULT mr) { return mr; }

using PFNWP = MRESULT (*)(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
