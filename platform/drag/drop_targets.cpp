/*
 * Follows the pointer across windows and turns its moves into drag messages. Over picks the target
 * and stores its DM_DRAGOVER answer, and Drop acts on that stored answer, so Over has to come
 * first. Drop and Leave both clear target_ before sending, so a call made during the message finds
 * no target.
 */
#include "drag/drop_targets.h"

#include "drag/draginfo_users.h"

namespace pm::drag {
namespace {

MPARAM PointParam(POINTL p) { return MPFROM2SHORT(static_cast<USHORT>(p.x), static_cast<USHORT>(p.y)); }

}  // namespace

bool DropTargets::Over(POINTL p) {
    HWND there = WinWindowFromPoint(HWND_DESKTOP, &p, TRUE);
    if (there == HWND_DESKTOP) there = NULLHANDLE;
    // Leave resets the answer, so a new window is asked even when the last one said DOR_NEVERDROP.
    if (there != target_) {
        Leave();
        target_ = there;
    } else if (answer_ == DOR_NEVERDROP) {
        return there != NULLHANDLE;   // it said not to ask again
    }
    if (!target_) return false;
    info_->xDrop = static_cast<SHORT>(p.x);
    info_->yDrop = static_cast<SHORT>(p.y);
    const MRESULT answer = WinSendMsg(target_, DM_DRAGOVER, MPFROMP(info_), PointParam(p));
    answer_ = SHORT1FROMMR(answer);
    operation_ = SHORT2FROMMR(answer);
    return true;
}

HWND DropTargets::Drop(POINTL p) {
    if (!Takes() || !WinIsWindow(NULLHANDLE, target_)) {
        Leave();
        return NULLHANDLE;
    }
    const HWND target = target_;
    target_ = NULLHANDLE;
    info_->xDrop = static_cast<SHORT>(p.x);
    info_->yDrop = static_cast<SHORT>(p.y);
    info_->usOperation = operation_;
    // Counted before the send, because the window may free its share while handling DM_DROP.
    AddDraginfoUser(info_);
    WinSendMsg(target, DM_DROP, MPFROMP(info_), PointParam(p));
    return target;
}

void DropTargets::Leave() {
    const HWND left = target_;
    target_ = NULLHANDLE;
    answer_ = DOR_NODROP;
    operation_ = 0;
    if (left && WinIsWindow(NULLHANDLE, left)) WinSendMsg(left, DM_DRAGLEAVE, MPFROMP(info_), nullptr);
}

}  // namespace pm::drag
