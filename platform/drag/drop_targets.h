// Our windows under a dragged pointer: the one there is asked with DM_DRAGOVER at every move,
// told DM_DRAGLEAVE when the pointer leaves it, and handed the drop (DM_DROP) when it said it
// would take it. Serves drags of our own items and other programs' drags alike.
#pragma once

#include "pm/drag.h"

namespace pm::drag {

class DropTargets {
public:
    explicit DropTargets(PDRAGINFO info) : info_(info) {}
    ~DropTargets() { Leave(); }
    DropTargets(const DropTargets&) = delete;
    DropTargets& operator=(const DropTargets&) = delete;

    // The pointer is at `p` (desktop). False when no window of ours is there.
    bool Over(POINTL p);
    // The window there takes a drop, and with which operation it asked for.
    bool Takes() const { return target_ != NULLHANDLE && answer_ == DOR_DROP; }
    USHORT Operation() const { return operation_; }
    // The user let go at `p`: the window that takes it gets DM_DROP (and a share of the drag
    // information) and is returned; otherwise the window there is left and NULLHANDLE returned.
    HWND Drop(POINTL p);
    // The drag moved away from our windows or was given up.
    void Leave();

private:
    PDRAGINFO info_;
    HWND target_ = NULLHANDLE;
    USHORT answer_ = DOR_NODROP;
    USHORT operation_ = 0;
};

}  // namespace pm::drag
