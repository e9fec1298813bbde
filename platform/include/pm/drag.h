// Direct manipulation: what is dragged (DRAGINFO with its DRAGITEM records), and the
// messages a window under a dragged pointer receives.
//
// The drag is carried out by the layer's drag calls (DrgDrag); a target window only answers
// what it is told: DM_DRAGOVER while the pointer moves over it (its answer says whether and how a drop
// would be taken), DM_DRAGLEAVE when the pointer leaves it or the drag is given up, DM_DROP
// when the user lets go over it.
#pragma once

#include "pm/win.h"

using HSTR = LHANDLE;   // a drag string handle

struct DRAGITEM {
    HWND hwndItem = NULLHANDLE;   // the window that owns the item
    ULONG ulItemID = 0;
    HSTR hstrType = NULLHANDLE;
    HSTR hstrRMF = NULLHANDLE;            // "<mechanism,format>" pairs
    HSTR hstrContainerName = NULLHANDLE;  // the folder, with its trailing separator
    HSTR hstrSourceName = NULLHANDLE;     // the name within the folder
    HSTR hstrTargetName = NULLHANDLE;
    SHORT cxOffset = 0;
    SHORT cyOffset = 0;
    USHORT fsControl = 0;
    USHORT fsSupportedOps = 0;
};
using PDRAGITEM = DRAGITEM*;

struct DRAGINFO {
    ULONG cbDraginfo = sizeof(DRAGINFO);
    USHORT cbDragitem = sizeof(DRAGITEM);
    USHORT usOperation = 0;       // DO_ operation the user chose
    HWND hwndSource = NULLHANDLE;
    SHORT xDrop = 0;              // the pointer, desktop coordinates
    SHORT yDrop = 0;
    USHORT cditem = 0;            // the items follow the record
    USHORT usReserved = 0;
};
using PDRAGINFO = DRAGINFO*;

struct DRAGIMAGE {
    USHORT cb = sizeof(DRAGIMAGE);
    USHORT cptl = 0;
    LHANDLE hImage = NULLHANDLE;
    SIZEL sizlStretch;
    ULONG fl = 0;
    SHORT cxOffset = 0;
    SHORT cyOffset = 0;
};
using PDRAGIMAGE = DRAGIMAGE*;
constexpr ULONG DRG_ICON = 0x0001;

// Messages to the window under the dragged pointer: mp1 the PDRAGINFO; mp2 the pointer
// (x, y) in desktop coordinates for DM_DRAGOVER and DM_DROP.
constexpr ULONG DM_DRAGOVER = 0x0340;   // answer MRFROM2SHORT(DOR_ code, DO_ operation)
constexpr ULONG DM_DRAGLEAVE = 0x0341;
constexpr ULONG DM_DROP = 0x0342;

// Answers to DM_DRAGOVER.
constexpr USHORT DOR_NODROP = 0;     // not here, try again when the pointer moves
constexpr USHORT DOR_DROP = 1;       // a drop would be taken
constexpr USHORT DOR_NEVERDROP = 2;  // never on this window
constexpr USHORT DOR_NODROPOP = 3;   // not with this operation

// What an item allows (DRAGITEM.fsSupportedOps).
constexpr USHORT DO_COPYABLE = 0x0001;
constexpr USHORT DO_MOVEABLE = 0x0002;
constexpr USHORT DO_LINKABLE = 0x0004;

// Operations.
constexpr USHORT DO_COPY = 0x0001;
constexpr USHORT DO_MOVE = 0x0002;
constexpr USHORT DO_LINK = 0x0004;
constexpr USHORT DO_DEFAULT = 0xBFFE;
constexpr USHORT DO_UNKNOWN = 0xBFFF;

// ---------------------------------------------------------------------------------------
// String handles: a text kept by the layer under a handle, so that fixed-size drag items can
// name folders and files. A handle lives until it is deleted or the drag information whose
// items name it is freed.

PM_API HSTR DrgAddStrHandle(PCSZ psz);   // NULLHANDLE for a null text
PM_API BOOL DrgDeleteStrHandle(HSTR hstr);
// Copies the text into the buffer, cut to cbBuffer - 1 bytes and always terminated; returns
// the bytes copied. An unknown handle gives 0 and an empty text.
PM_API ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer);

// ---------------------------------------------------------------------------------------
// Drag information: a DRAGINFO with cditem DRAGITEM records after it. The side that drags
// frees it after DrgDrag; a window a drop is handed to (DM_DROP) frees it too, once. A freed or
// unknown block is refused by every call.

PM_API PDRAGINFO DrgAllocDraginfo(ULONG cditem);   // null for 0 or more than 65535 items
PM_API BOOL DrgFreeDraginfo(PDRAGINFO pdinfo);
PM_API BOOL DrgAccessDraginfo(PDRAGINFO pdinfo);   // TRUE while the block may be read
PM_API BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem);
PM_API PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i);
PM_API ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo);

// Drags the items from hwndSource with the pointer until the button given by vkTerminate is
// released (VK_ENDDRAG: the button that is held when the drag starts), or Escape gives it up.
// The window under the pointer is asked with DM_DRAGOVER at every move; the pointer shows the
// image (a DRG_ICON pointer) where a drop would be taken and SPTR_ILLEGAL elsewhere. On the
// release over a window that answered DOR_DROP, that window gets DM_DROP and is returned;
// otherwise NULLHANDLE. Outside the program's windows file items (DRM_OS2FILE) are offered to
// other programs of the desktop.
PM_API HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG vkTerminate, PVOID pRsvd);
