/*
 * Lets the user move or size a rectangle with the pointer and the arrow keys until a button is
 * released, Enter is pressed or Esc cancels. WinTrackRect looks for a top-level window that covers
 * the rectangle exactly, and TrackRect then runs a Tracker that moves either that window or an
 * outline. The Tracker captures the pointer and runs a modal loop whose filter turns messages into
 * offsets, from which TrackedRect computes each new rectangle. All of this happens in desktop
 * coordinates: the caller's coordinates are shifted on the way in and shifted back for the result.
 */
#include "controls/common/window_services.h"

#include <algorithm>
#include <array>
#include <memory>

#include "pm/static.h"
#include "window/layer_lock.h"
#include "window/manager.h"
#include "window/state.h"
#include "window/track_geometry.h"

namespace pm::win {
namespace {

constexpr LONG kOutlineWidth = 2;

RECTL Offset(const RECTL& r, POINTL by) { return {r.xLeft + by.x, r.yBottom + by.y, r.xRight + by.x, r.yTop + by.y}; }
bool Same(const RECTL& a, const RECTL& b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

void Place(HWND hwnd, const RECTL& r, ULONG extra = 0) {
    WinSetWindowPos(hwnd, HWND_TOP, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                    SWP_MOVE | SWP_SIZE | extra);
}

// Four thin top-level windows around the rectangle: an outline that needs no drawing on
// other windows, so it shows on every backend.
class Outline {
public:
    // The edges are created empty and without WS_VISIBLE, so nothing appears before the first
    // Show. A border thinner than kOutlineWidth is widened to it.
    explicit Outline(LONG width) : width_(std::max(width, kOutlineWidth)) {
        ULONG color = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0));
        for (HWND& edge : edges_) {
            edge = WinCreateWindow(HWND_DESKTOP, WC_STATIC, nullptr, 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
            WinSetPresParam(edge, PP_BACKGROUNDCOLOR, sizeof color, &color);
        }
    }
    ~Outline() {
        for (HWND edge : edges_) WinDestroyWindow(edge);
    }
    Outline(const Outline&) = delete;
    Outline& operator=(const Outline&) = delete;

    HWND First() const { return edges_[0]; }

    // The top and bottom edges span the full width and the sides fit between them, so no corner is
    // covered twice. For {0, 0, 100, 50} and width 2 the top is {0, 48, 100, 50} and the left side
    // {0, 2, 2, 48}.
    void Show(const RECTL& r) {
        const LONG w = width_;
        Place(edges_[0], {r.xLeft, r.yTop - w, r.xRight, r.yTop}, SWP_ZORDER | SWP_SHOW);
        Place(edges_[1], {r.xLeft, r.yBottom, r.xRight, r.yBottom + w}, SWP_ZORDER | SWP_SHOW);
        Place(edges_[2], {r.xLeft, r.yBottom + w, r.xLeft + w, r.yTop - w}, SWP_ZORDER | SWP_SHOW);
        Place(edges_[3], {r.xRight - w, r.yBottom + w, r.xRight, r.yTop - w}, SWP_ZORDER | SWP_SHOW);
    }

private:
    LONG width_;
    std::array<HWND, 4> edges_{};
};

class Tracker {
public:
    // The member order matters here: current_ is copied from start_, which must be declared before
    // it.
    Tracker(const TRACKINFO& info, POINTL origin, HWND live)
        : info_(info), origin_(origin), live_(live), start_(Offset(info.rclTrack, origin)), current_(start_) {
        // TrackedRect compares the boundary with the shifted rectangle, so both need the same
        // coordinates.
        info_.rclBoundary = Offset(info.rclBoundary, origin);
        // Tracking started by a drag follows the pointer from where the button went down.
        {
            LayerLock lock;
            startPointer_ = HeldButtonPressPos().value_or(TheDesktop().pointer);
        }
        if (!live_) {
            outline_ = std::make_unique<Outline>(info.cxBorder);
            outline_->Show(current_);
        }
        grabber_ = live_ ? live_ : outline_->First();
    }

    // Returns true only when the user finished the tracking. Failing to get the capture, losing
    // it, a quit or Esc all give false.
    bool Run() {
        const HAB hab = WinQueryAnchorBlock(grabber_);
        if (!hab || !WinSetCapture(HWND_DESKTOP, grabber_)) return false;
        const InputGrab grab;
        // The capture is part of the end condition because without it the button release might
        // never arrive here.
        const LoopEnd end = RunModalLoop(
            hab, [this] { return ended_ || WinQueryCapture(HWND_DESKTOP) != grabber_; },
            [this](QMSG& qmsg) { return Filter(qmsg); });
        // This has to be asked before the capture is released, since it tells a normal end from a
        // capture that was taken away.
        if (WinQueryCapture(HWND_DESKTOP) == grabber_) {
            WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        } else {
            cancelled_ = true;   // someone else took the pointer
        }
        if (end == LoopEnd::Quit) cancelled_ = true;
        // A live window has already been moved along, so cancelling must put it back; an outline
        // simply goes away with the Tracker.
        if (cancelled_ && live_) Place(live_, start_);
        return !cancelled_;
    }

    RECTL Result() const { return Offset(current_, {-origin_.x, -origin_.y}); }

private:
    // Returns true for messages the tracking takes, which are all keyboard and mouse messages, and
    // false for the rest.
    bool Filter(QMSG& qmsg) {
        if (qmsg.msg == WM_CHAR) {
            const CHARMSG key = CHARMSGFROMMP(qmsg.mp1, qmsg.mp2);
            if (!(key.fs & KC_KEYUP) && (key.fs & KC_VIRTUALKEY)) OnKey(key.vkey);
            return true;
        }
        if (!IsMouseMessage(qmsg.msg)) return false;
        // The coordinates are signed 16-bit values relative to the window: 0xFFFB means -5, a
        // point left of or below it. Mapping to the desktop is needed because a live window moves
        // under the pointer.
        POINTL p{static_cast<SHORT>(SHORT1FROMMP(qmsg.mp1)), static_cast<SHORT>(SHORT2FROMMP(qmsg.mp1))};
        WinMapWindowPoints(qmsg.hwnd, HWND_DESKTOP, &p, 1);
        switch (qmsg.msg) {
        case WM_MOUSEMOVE:
            pointer_ = {p.x - startPointer_.x, p.y - startPointer_.y};
            Update();
            break;
        case WM_BUTTON1UP:
        case WM_BUTTON2UP:
        case WM_BUTTON3UP:
            // The release position is applied before ending, as the pointer may have moved since
            // the last WM_MOUSEMOVE.
            pointer_ = {p.x - startPointer_.x, p.y - startPointer_.y};
            Update();
            ended_ = true;
            break;
        default: break;   // presses, clicks and drag messages belong to the tracking
        }
        return true;
    }

    // Arrow steps add up in keys_, apart from pointer_, which each mouse message overwrites. With
    // cxKeyboard 8, two presses of the right arrow and a pointer offset of 10 give 26 in all.
    void OnKey(USHORT vkey) {
        switch (vkey) {
        case VK_LEFT: keys_.x -= info_.cxKeyboard; break;
        case VK_RIGHT: keys_.x += info_.cxKeyboard; break;
        case VK_DOWN: keys_.y -= info_.cyKeyboard; break;
        case VK_UP: keys_.y += info_.cyKeyboard; break;
        case VK_NEWLINE:
        case VK_ENTER: ended_ = true; return;
        case VK_ESC:
            cancelled_ = true;
            ended_ = true;
            return;
        default: return;
        }
        Update();
    }

    // Works from start_ and the total offset, not from current_, so grid and limits do not build
    // up errors and going back to the start restores the rectangle.
    void Update() {
        const RECTL next = TrackedRect(info_, start_, pointer_.x + keys_.x, pointer_.y + keys_.y);
        if (Same(next, current_)) return;
        current_ = next;
        if (live_) {
            Place(live_, current_);
        } else {
            outline_->Show(current_);
        }
    }

    TRACKINFO info_;
    POINTL origin_;
    HWND live_;
    RECTL start_;
    RECTL current_;
    POINTL startPointer_;
    POINTL pointer_;
    POINTL keys_;
    std::unique_ptr<Outline> outline_;
    HWND grabber_ = NULLHANDLE;
    bool ended_ = false;
    bool cancelled_ = false;
};

// The shown top-level window of this thread that covers exactly the rectangle, if any.
HWND WindowWithRect(const RECTL& desktopRect) {
    LayerLock lock;
    const std::shared_ptr<Queue> queue = CurrentQueue();
    for (const Window* top : TheDesktop().window->children) {
        if (top->queue == queue && IsShown(top) && Same(top->rect, desktopRect)) return top->handle;
    }
    return NULLHANDLE;
}

}  // namespace

bool TrackRect(HWND coords, TRACKINFO& info, HWND live) {
    POINTL origin{0, 0};
    // Mapping the point (0, 0) gives the position of the coords window's origin on the desktop.
    if (!WinMapWindowPoints(coords ? coords : HWND_DESKTOP, HWND_DESKTOP, &origin, 1)) return false;
    bool ended = false;
    {
        Tracker tracker(info, origin, live);
        ended = tracker.Run();
        // Written only on success, so a cancelled tracking leaves the caller's rectangle as it
        // was.
        if (ended) info.rclTrack = tracker.Result();
    }
    // Comes after the inner block so that the outline windows are already destroyed.
    ReturnKeyboardToActiveWindow();
    return ended;
}

}  // namespace pm::win

BOOL WinTrackRect(HWND hwnd, HPS, PTRACKINFO pti) {
    if (!pti) return FALSE;
    POINTL origin{0, 0};
    if (!WinMapWindowPoints(hwnd ? hwnd : HWND_DESKTOP, HWND_DESKTOP, &origin, 1)) return FALSE;
    const RECTL onDesktop{pti->rclTrack.xLeft + origin.x, pti->rclTrack.yBottom + origin.y, pti->rclTrack.xRight + origin.x,
                          pti->rclTrack.yTop + origin.y};
    return pm::win::TrackRect(hwnd, *pti, pm::win::WindowWithRect(onDesktop)) ? TRUE : FALSE;
}
