// Graphics of the windowing layer: device contexts, presentation spaces, colours, lines and
// boxes, bitmaps and bit-block transfer, logical fonts and text.
//
// Coordinates are pels with the origin at the lower left of the presentation space.
// Points of lines and boxes are inclusive: a box from (0,0) to (9,9) covers 10 x 10 pels.
// RECTLs are inclusive-exclusive: xRight and yTop are not drawn.
// Texts are UTF-8; a byte that is not part of well-formed UTF-8 is taken as Latin-1.
// Every call is safe with any handle: a handle that is not (or no longer) valid gives the
// failure result named at the call.
#pragma once

#include "pm/types.h"

using HMF = LHANDLE;
using STR8 = char[8];

// ---- Device contexts and presentation spaces ------------------------------------------------
constexpr LONG OD_MEMORY = 1;
constexpr LONG DEV_ERROR = 0;
constexpr LONG DEV_OK = 1;

// GpiCreatePS options.
constexpr ULONG PU_PELS = 0x0001;
constexpr ULONG GPIT_NORMAL = 0x0000;
constexpr ULONG GPIT_MICRO = 0x0010;
constexpr ULONG GPIA_NOASSOC = 0x0000;
constexpr ULONG GPIA_ASSOC = 0x0100;

constexpr LONG GPI_ERROR = 0;
constexpr LONG GPI_OK = 1;
constexpr LONG GPI_ALTERROR = -1;

// Opens a memory device context (lType OD_MEMORY, token "*"); NULLHANDLE for any other type.
PM_API HDC DevOpenDC(HAB hab, LONG lType, PCSZ pszToken, LONG lCount, PVOID pdopData, HDC hdcComp);
// DEV_OK, or DEV_ERROR for a bad handle or while a presentation space is still associated.
PM_API LONG DevCloseDC(HDC hdc);
// A presentation space associated with a memory device context (GPIA_ASSOC required); it draws
// into the bitmap selected with GpiSetBitmap.
PM_API HPS GpiCreatePS(HAB hab, HDC hdc, SIZEL* psizlSize, ULONG flOptions);
// Releases the selected bitmap and the device context. Window presentation spaces are released
// by the window manager, not here (FALSE).
PM_API BOOL GpiDestroyPS(HPS hps);

// ---- Colours ----------------------------------------------------------------------------------
// A presentation space starts in index mode: the CLR_ values below. After
// GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr) colours are 0xRRGGBB.
// Negative values mean the same in both modes: the CLR_ specials below and the SYSCLR_
// system colours of pm/win.h (-1 to -99).
constexpr ULONG LCOL_RESET = 0x0001;
constexpr LONG LCOLF_INDRGB = 1;
constexpr LONG LCOLF_RGB = 2;

constexpr LONG CLR_ERROR = -1000;
constexpr LONG CLR_DEFAULT = -100;      // the PS's default: its foreground, or for back colours its background
constexpr LONG CLR_BLACK = -101;
constexpr LONG CLR_WHITE = -102;
constexpr LONG CLR_BACKGROUND = -103;   // the PS's default background (a window's background colour)
constexpr LONG CLR_NEUTRAL = -104;      // the PS's default foreground (a window's text colour)
// Index mode only.
constexpr LONG CLR_BLUE = 1;
constexpr LONG CLR_RED = 2;
constexpr LONG CLR_PINK = 3;
constexpr LONG CLR_GREEN = 4;
constexpr LONG CLR_CYAN = 5;
constexpr LONG CLR_YELLOW = 6;
constexpr LONG CLR_DARKGRAY = 7;
constexpr LONG CLR_DARKBLUE = 8;
constexpr LONG CLR_DARKRED = 9;
constexpr LONG CLR_DARKPINK = 10;
constexpr LONG CLR_DARKGREEN = 11;
constexpr LONG CLR_DARKCYAN = 12;
constexpr LONG CLR_BROWN = 13;
constexpr LONG CLR_PALEGRAY = 14;

PM_API BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart, LONG lCount,
                                   LONG* alTable);
// FALSE for a colour the PS's mode does not know.
PM_API BOOL GpiSetColor(HPS hps, LONG lColor);
PM_API BOOL GpiSetBackColor(HPS hps, LONG lColor);
// The value last set (CLR_ERROR for a bad handle).
PM_API LONG GpiQueryColor(HPS hps);
PM_API LONG GpiQueryBackColor(HPS hps);

// Foreground mix of lines, boxes, fills and text.
constexpr LONG FM_DEFAULT = 0;
constexpr LONG FM_OVERPAINT = 1;
constexpr LONG FM_XOR = 2;
constexpr LONG FM_LEAVEALONE = 3;
// Background mix of text: BM_OVERPAINT fills each character box with the back colour.
constexpr LONG BM_DEFAULT = 0;
constexpr LONG BM_OVERPAINT = 1;
constexpr LONG BM_LEAVEALONE = 2;
PM_API BOOL GpiSetMix(HPS hps, LONG lMixMode);
PM_API LONG GpiQueryMix(HPS hps);
PM_API BOOL GpiSetBackMix(HPS hps, LONG lMixMode);

constexpr LONG LINETYPE_DEFAULT = 0;
constexpr LONG LINETYPE_SOLID = 1;
constexpr LONG LINETYPE_DOT = 2;   // every other pel
PM_API BOOL GpiSetLineType(HPS hps, LONG lLineType);

// ---- Lines, boxes, pels, rectangles -----------------------------------------------------------
// Each returns GPI_OK, or GPI_ERROR for a bad handle, bad arguments or a PS without a target.
PM_API BOOL GpiMove(HPS hps, const POINTL* pptlPoint);
PM_API BOOL GpiQueryCurrentPosition(HPS hps, POINTL* pptlPoint);
// From the current position to the point, both ends included; the point becomes current.
PM_API LONG GpiLine(HPS hps, const POINTL* pptlEndPoint);
PM_API LONG GpiPolyLine(HPS hps, LONG lCount, const POINTL* aptlPoints);

constexpr LONG DRO_FILL = 1;
constexpr LONG DRO_OUTLINE = 2;
constexpr LONG DRO_OUTLINEFILL = 3;
// The box between the current position and the corner, both included, in the PS colour; the
// current position stays. Corners are square whatever the rounding arguments say.
PM_API LONG GpiBox(HPS hps, LONG lControl, const POINTL* pptlPoint, LONG lHRound, LONG lVRound);

PM_API LONG GpiSetPel(HPS hps, const POINTL* pptlPoint);
// The pel's colour as 0xRRGGBB; CLR_ERROR outside the target or for a bad handle.
PM_API LONG GpiQueryPel(HPS hps, const POINTL* pptlPoint);

// Fills the rectangle (inclusive-exclusive) with a colour of the PS's mode, overpainting.
PM_API BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);

constexpr ULONG DB_PATCOPY = 0x0000;
constexpr ULONG DB_INTERIOR = 0x0001;    // also fill the inside with clrBack
constexpr ULONG DB_AREAATTRS = 0x0002;   // use the PS's colour and back colour
constexpr ULONG DB_RAISED = 0x0004;      // three-dimensional: light top and left, dark bottom and right
constexpr ULONG DB_DEPRESSED = 0x0008;   // three-dimensional: dark top and left, light bottom and right
// A frame cx pels wide at the sides and cy pels high at top and bottom, inside the rectangle.
PM_API BOOL WinDrawBorder(HPS hps, const RECTL* prcl, LONG cx, LONG cy, LONG clrFore, LONG clrBack,
                          ULONG flCmd);

// ---- Bitmaps ----------------------------------------------------------------------------------
struct BITMAPINFOHEADER2 {
    ULONG cbFix = 64;
    ULONG cx = 0;
    ULONG cy = 0;
    USHORT cPlanes = 0;
    USHORT cBitCount = 0;
    ULONG ulCompression = 0;
    ULONG cbImage = 0;
    ULONG cxResolution = 0;
    ULONG cyResolution = 0;
    ULONG cclrUsed = 0;
    ULONG cclrImportant = 0;
    USHORT usUnits = 0;
    USHORT usReserved = 0;
    USHORT usRecording = 0;
    USHORT usRendering = 0;
    ULONG cSize1 = 0;
    ULONG cSize2 = 0;
    ULONG ulColorEncoding = 0;
    ULONG ulIdentifier = 0;
};
static_assert(sizeof(BITMAPINFOHEADER2) == 64);

constexpr HBITMAP HBM_ERROR = static_cast<HBITMAP>(-1);

// A bitmap of cx x cy pels (the first 16 bytes of the header are read: cbFix at least 16, one
// plane, 1, 4, 8, 16, 24 or 32 bits). Pels are held as 32-bit RGB whatever cBitCount says, and
// start black. NULLHANDLE for a 0 or oversized bitmap or any other bad argument.
PM_API HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* pbmpNew, ULONG flOptions, const BYTE* pbInitData,
                               const void* pbmiInfoTable);
// Selects a bitmap (or none with NULLHANDLE) into a memory PS and returns the one selected
// before (NULLHANDLE when none); HBM_ERROR for a bad handle or a bitmap selected elsewhere.
PM_API HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm);
// FALSE for a bad handle or a bitmap still selected into a presentation space.
PM_API BOOL GpiDeleteBitmap(HBITMAP hbm);
// A bitmap resource of a module (0: the executable), stretched to cx x cy (0, 0: its own size).
// NULLHANDLE when the resource is missing or a size is negative.
PM_API HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG ulBitmapId, LONG lWidth, LONG lHeight);
// Fills cx, cy, cPlanes and cBitCount (within the caller's cbFix); FALSE for a bad handle.
PM_API BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* pbmpData);

constexpr LONG ROP_SRCCOPY = 0x00CC;
constexpr ULONG BBO_IGNORE = 0x0001;   // stretching drops or repeats whole rows and columns
// aptlPoints: target lower-left and upper-right (exclusive), source lower-left, and optionally
// source upper-right (exclusive); the source is stretched to the target when the sizes differ.
// The source may be the target PS itself. GPI_OK, or GPI_ERROR.
PM_API LONG GpiBitBlt(HPS hpsTarget, HPS hpsSource, LONG lCount, const POINTL* aptlPoints, LONG lRop,
                      ULONG flOptions);

constexpr ULONG DBM_NORMAL = 0x0000;
constexpr ULONG DBM_STRETCH = 0x0001;
// Draws the part prclSrc of a bitmap (null: all of it). With DBM_NORMAL pptlDst is its
// lower-left corner; with DBM_STRETCH pptlDst points to two points, the lower-left and
// upper-right (exclusive) corners of the target. clrFore and clrBack are for two-colour
// bitmaps and are unused here. FALSE for a bad handle, such as a bitmap that failed to load.
PM_API BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* prclSrc, const POINTL* pptlDst, LONG clrFore,
                          LONG clrBack, ULONG fl);
// The same with the target given as a rectangle (DBM_STRETCH stretches to it).
PM_API BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* prclSrc, const RECTL* prclDst, LONG clrFore,
                          LONG clrBack, ULONG fl);

// ---- Fonts ------------------------------------------------------------------------------------
constexpr USHORT FATTR_SEL_ITALIC = 0x0001;
constexpr USHORT FATTR_SEL_BOLD = 0x0002;
constexpr USHORT FATTR_FONTUSE_NOMIX = 0x0002;
constexpr USHORT FATTR_FONTUSE_OUTLINE = 0x0004;

constexpr LONG LCID_DEFAULT = 0;
constexpr LONG FONT_DEFAULT = 1;
constexpr LONG FONT_MATCH = 2;

// A logical font: the face by name, the size by the maximum baseline extent in pels (0: the
// face's default size). A monospaced face given both a baseline extent and an average width
// becomes a character cell of exactly that size ("System VIO", 16 and 8: an 8 x 16 cell).
struct FATTRS {
    USHORT usRecordLength = sizeof(FATTRS);
    USHORT fsSelection = 0;
    LONG lMatch = 0;
    CHAR szFacename[32] = {};
    USHORT idRegistry = 0;
    USHORT usCodePage = 0;
    LONG lMaxBaselineExt = 0;
    LONG lAveCharWidth = 0;
    USHORT fsType = 0;
    USHORT fsFontUse = 0;
};

constexpr USHORT FM_TYPE_FIXED = 0x0001;

// All heights in pels; the baseline extent is ascender plus descender.
struct FONTMETRICS {
    CHAR szFamilyname[32] = {};
    CHAR szFacename[32] = {};
    LONG lEmHeight = 0;
    LONG lXHeight = 0;
    LONG lMaxAscender = 0;
    LONG lMaxDescender = 0;
    LONG lLowerCaseAscent = 0;
    LONG lLowerCaseDescent = 0;
    LONG lInternalLeading = 0;
    LONG lExternalLeading = 0;
    LONG lAveCharWidth = 0;
    LONG lMaxCharInc = 0;
    LONG lEmInc = 0;
    LONG lMaxBaselineExt = 0;
    SHORT sNominalPointSize = 0;   // in tenths of a point
    USHORT fsType = 0;
    LONG lUnderscoreSize = 0;
    LONG lUnderscorePosition = 0;
};

// Creates a logical font under lcid (1..254): FONT_MATCH, or GPI_ERROR. A lcid in use is
// replaced only after GpiDeleteSetId.
PM_API LONG GpiCreateLogFont(HPS hps, const STR8* pName, LONG lLcid, const FATTRS* pfat);
// Selects a logical font, or the PS's default font with LCID_DEFAULT.
PM_API BOOL GpiSetCharSet(HPS hps, LONG lLcid);
PM_API LONG GpiQueryCharSet(HPS hps);
// Deleting the selected font selects the default font again.
PM_API BOOL GpiDeleteSetId(HPS hps, LONG lLcid);
PM_API BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics);

constexpr LONG TXTBOX_TOPLEFT = 0;
constexpr LONG TXTBOX_BOTTOMLEFT = 1;
constexpr LONG TXTBOX_TOPRIGHT = 2;
constexpr LONG TXTBOX_BOTTOMRIGHT = 3;
constexpr LONG TXTBOX_CONCAT = 4;
constexpr LONG TXTBOX_COUNT = 5;
// The corners of the text's box and its concatenation point (where the next text would
// start), relative to the start point on the baseline. lCount is the number of points wanted.
PM_API BOOL GpiQueryTextBox(HPS hps, LONG lCount1, PCSZ pchString, LONG lCount2, POINTL* aptlPoints);
// Draws lCount bytes (-1: up to the NUL) with the start point on the baseline; the current
// position moves to the concatenation point. GPI_OK, or GPI_ERROR.
PM_API LONG GpiCharStringAt(HPS hps, const POINTL* pptlStart, LONG lCount, PCSZ pchString);
PM_API LONG GpiCharString(HPS hps, LONG lCount, PCSZ pchString);

// WinDrawText flags. Alignment values of 0 are the defaults (left, top). The flags use bits
// 0x0040 to 0x8000 only, so they can share a style word with a control's type in the low bits.
constexpr ULONG DT_LEFT = 0x0000;
constexpr ULONG DT_TOP = 0x0000;
constexpr ULONG DT_TEXTATTRS = 0x0040;    // use the PS's colour and back colour, not the arguments
constexpr ULONG DT_QUERYEXTENT = 0x0080;  // draw nothing; the rectangle becomes the text's box
constexpr ULONG DT_CENTER = 0x0100;
constexpr ULONG DT_RIGHT = 0x0200;
constexpr ULONG DT_VCENTER = 0x0400;
constexpr ULONG DT_BOTTOM = 0x0800;
constexpr ULONG DT_MNEMONIC = 0x1000;     // "~" underlines the next character and is not drawn
constexpr ULONG DT_WORDBREAK = 0x2000;    // only the words that fit the width (at least one character)
constexpr ULONG DT_ERASERECT = 0x4000;    // fill the rectangle with the back colour first

// Draws one line of text (up to a line end, or lCount bytes, -1: up to the NUL) aligned in the
// rectangle and clipped to it, in the current font. Returns the number of bytes drawn,
// counting the line end that stopped it and, with DT_WORDBREAK, the blanks after the last
// word; 0 on failure.
PM_API LONG WinDrawText(HPS hps, LONG lCount, PCSZ pchText, RECTL* prcl, LONG clrFore, LONG clrBack,
                        ULONG flCmd);
