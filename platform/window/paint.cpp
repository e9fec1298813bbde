// Invalid regions, WM_PAINT, presentation spaces of windows and presenting framebuffers.
#include <algorithm>
#include <map>

#include "gpi/window_ps.h"
#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// Tracks what each window has to repaint and puts drawn pixels on the screen. Invalid regions are
// kept per window in its own coordinates; drawing goes to one framebuffer per top-level window.
// Invalidate adds to the region, FetchMessage finds it through FindWindowToPaint, and DeliverPaint
// sends the erase and paint messages. WinBeginPaint turns the region into a clip and empties it;
// ending the presentation space marks that clip dirty, and PresentDirty hands the dirty parts to
// the backend. The shared map of records ties a handle to its framebuffer, so the entry points
// hold LayerLock.
struct PsRecord {
    std::shared_ptr<Window> topLevel;   // keeps the framebuffer alive while the PS exists
    POINTL origin;                      // the window's corner in the framebuffer
    Region clip;                        // framebuffer coordinates
};

std::map<HPS, PsRecord>& PsRecords() {
    static std::map<HPS, PsRecord> records;
    return records;
}

bool ClipsSiblings(const Window* w) { return (w->style & WS_CLIPSIBLINGS) || (ClassStyle(w) & CS_CLIPSIBLINGS); }

RECTL RectInTopLevel(const Window* w) {
    const POINTL o = OriginInTopLevel(w);
    return {o.x, o.y, o.x + w->Width(), o.y + w->Height()};
}

RECTL WindowBounds(const Window* w) { return {0, 0, w->Width(), w->Height()}; }

HPS MakePS(Window* w, const Region& clip) {
    Window* top = TopLevelOf(w);
    if (!top || !top->framebuffer) return NULLHANDLE;
    gpi::WindowPSParams params;
    params.target = top->framebuffer.get();
    params.origin = OriginInTopLevel(w);
    params.clip = clip.Rects();
    if (const auto* font = FindPresParam(w, PP_FONTNAMESIZE, true)) {
        params.fontNameSize.assign(font->begin(), std::find(font->begin(), font->end(), BYTE{0}));
    }
    params.foreground = PresParamColor(w, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT);
    params.background = PresParamColor(w, PP_BACKGROUNDCOLOR, SYSCLR_WINDOW);
    const HPS hps = gpi::CreateWindowPS(params);
    if (hps) PsRecords()[hps] = {FindShared(top->handle), params.origin, clip};
    return hps;
}

BOOL ReleasePS(HPS hps) {
    auto it = PsRecords().find(hps);
    if (it == PsRecords().end()) return FALSE;
    // The whole clip counts as changed, however little was drawn. This must come before the erase,
    // which drops the record and its hold on the top-level window.
    it->second.topLevel->dirty.Add(it->second.clip);
    PsRecords().erase(it);
    gpi::DestroyWindowPS(hps);
    return TRUE;
}

// The part of the window's invalid region that it can paint, in framebuffer coordinates.
Region PaintableRegion(const Window* w) {
    Region area = VisibleRegion(w, ClipsChildren(w));
    Region invalid = w->invalid;
    const POINTL o = OriginInTopLevel(w);
    // The invalid region is in window coordinates and the visible one in the framebuffer's: with
    // the window's corner at (20, 30), {0, 0, 10, 10} becomes {20, 30, 30, 40}.
    invalid.Offset(o.x, o.y);
    area.Intersect(invalid);
    return area;
}

RECTL ToWindowRect(const Window* w, const Region& framebufferRegion) {
    if (framebufferRegion.Empty()) return {};
    const POINTL o = OriginInTopLevel(w);
    return OffsetRect(framebufferRegion.Bounds(), -o.x, -o.y);
}

void NotifyOwnerThread(const Window* w) {
    // The window's own thread needs no wake: it is running now and meets the region on its next
    // fetch.
    if (w->queue && w->queue->thread != std::this_thread::get_id()) w->queue->Wake();
}

void ChangeInvalid(Window* w, const RECTL* rect, bool includeDescendants, bool add) {
    if (!w || !w->parent || !IsShown(w)) return;
    const RECTL r = rect ? IntersectRect(*rect, WindowBounds(w)) : WindowBounds(w);
    if (IsEmptyRect(r)) return;
    if (add) {
        w->invalid.Add(r);
        NotifyOwnerThread(w);
    } else {
        w->invalid.Subtract(r);
    }
    // The area under the children is drawn by the window itself unless it clips them, so without
    // clipping they must be repainted on top even when the caller did not ask for descendants.
    if (!includeDescendants && ClipsChildren(w)) return;
    for (Window* child : w->children) {
        const RECTL part = IntersectRect(r, child->rect);
        if (IsEmptyRect(part)) continue;
        // Child rectangles are in the parent's coordinates. For r {0, 0, 100, 100} and a child at
        // {40, 40, 140, 140}, part is {40, 40, 100, 100} and the child gets {0, 0, 60, 60}.
        const RECTL inChild = OffsetRect(part, -child->rect.xLeft, -child->rect.yBottom);
        ChangeInvalid(child, &inChild, includeDescendants, add);
    }
}

Window* FindInvalid(Window* w, const Queue& queue, HWND filter) {
    if (!IsShown(w)) return nullptr;
    // A parent comes before its children, so they are painted over it. A window of another queue
    // is passed over, but its children are still searched.
    if (!w->invalid.Empty() && w->queue.get() == &queue && (!filter || filter == w->handle)) return w;
    for (Window* child : w->children) {
        if (Window* found = FindInvalid(child, queue, filter)) return found;
    }
    return nullptr;
}

void CollectInvalid(Window* w, std::vector<HWND>& out) {
    if (!IsShown(w)) return;
    if (!w->invalid.Empty()) out.push_back(w->handle);
    for (Window* child : w->children) CollectInvalid(child, out);
}

void FillRegion(gpi::Surface& fb, const Region& region, ULONG rgb) {
    for (const RECTL& r : region.Rects()) {
        // The clip may date from before the framebuffer was resized, so it is cut to the present
        // size and no pixel outside it is touched.
        const RECTL c = IntersectRect(r, {0, 0, fb.width, fb.height});
        for (LONG y = c.yBottom; y < c.yTop; ++y) {
            for (LONG x = c.xLeft; x < c.xRight; ++x) fb.At(x, y) = rgb;
        }
    }
}

}  // namespace

bool ClipsChildren(const Window* w) { return (w->style & WS_CLIPCHILDREN) || (ClassStyle(w) & CS_CLIPCHILDREN); }

Region VisibleRegion(const Window* w, bool clipChildren) {
    if (!w || !w->parent || !IsShown(w)) return {};
    Region region(RectInTopLevel(w));
    // Walks up to the top-level window and stops there: that window has a framebuffer of its own,
    // so neither the desktop nor other top-level windows cut anything away.
    for (const Window* x = w; x->parent && x->parent->parent; x = x->parent) {
        region.Intersect(RectInTopLevel(x->parent));
        if (!ClipsSiblings(x)) continue;
        for (const Window* sibling : x->parent->children) {
            if (sibling == x) break;   // the rest lie below
            if (sibling->style & WS_VISIBLE) region.Subtract(RectInTopLevel(sibling));
        }
    }
    if (clipChildren) {
        for (const Window* child : w->children) {
            if (child->style & WS_VISIBLE) region.Subtract(RectInTopLevel(child));
        }
    }
    return region;
}

void Invalidate(Window* w, const RECTL* rect, bool includeDescendants) { ChangeInvalid(w, rect, includeDescendants, true); }

void InvalidateRegion(Window* w, const Region& region, bool includeDescendants) {
    for (const RECTL& r : region.Rects()) Invalidate(w, &r, includeDescendants);
}

Window* FindWindowToPaint(const Queue& queue, HWND filter) {
    for (Window* top : TheDesktop().window->children) {
        if (Window* w = FindInvalid(top, queue, filter)) return w;
    }
    return nullptr;
}

void DeliverPaint(Window* w) {
    const HWND hwnd = w->handle;
    if (w->parent->IsFrame() && w->id == FID_CLIENT) {
        // The frame offers its client to fill the background first.
        const Region area = PaintableRegion(w);
        if (!area.Empty()) {
            if (const HPS hps = MakePS(w, area)) {
                RECTL rect = ToWindowRect(w, area);
                // Only a nonzero answer leads to the fill with the window's background colour.
                if (SendTo(w, WM_ERASEBACKGROUND, reinterpret_cast<MPARAM>(hps), MPFROMP(&rect))) {
                    FillInFramebuffer(hps, PresParamColor(w, PP_BACKGROUNDCOLOR, SYSCLR_WINDOW));
                }
                ReleasePS(hps);
            }
        }
        // The erase handler may have destroyed the window, so w is not touched again before this
        // lookup.
        if (!Find(hwnd)) return;
    }
    // WinBeginPaint raises the count, so an equal value afterwards means it was not called for
    // this window.
    const unsigned painted = w->paintCount;
    SendTo(w, WM_PAINT, nullptr, nullptr);
    // A procedure that answers WM_PAINT without painting would otherwise get it forever.
    if (Find(hwnd) && w->paintCount == painted) w->invalid.Clear();
}

void PresentDirty() {
    auto* backend = TheBackend();
    if (!backend) return;
    for (Window* top : TheDesktop().window->children) {
        if (top->dirty.Empty() || !top->framebuffer) continue;
        // The window may have shrunk since the area was marked.
        top->dirty.Intersect(WindowBounds(top));
        if (!top->dirty.Empty()) backend->Present(top->handle, *top->framebuffer, top->dirty.Rects());
        top->dirty.Clear();
    }
}

void ResizeFramebuffer(Window* top) {
    const int width = std::max<LONG>(top->Width(), 0);
    const int height = std::max<LONG>(top->Height(), 0);
    if (!top->framebuffer) {
        top->framebuffer = std::make_unique<gpi::Surface>(width, height, static_cast<std::uint32_t>(SysColor(SYSCLR_WINDOW)));
    } else if (top->framebuffer->width != width || top->framebuffer->height != height) {
        // Resized in place: presentation spaces hold the Surface's address. Keep what was
        // drawn, anchored at the lower-left corner.
        gpi::Surface old = std::move(*top->framebuffer);
        top->framebuffer->Resize(width, height, static_cast<std::uint32_t>(SysColor(SYSCLR_WINDOW)));
        // From 100 by 80 to 120 by 60, the lowest 60 rows of 100 pixels are kept and the 20 new
        // columns are left as Resize made them.
        for (int y = 0; y < std::min(height, old.height); ++y) {
            for (int x = 0; x < std::min(width, old.width); ++x) top->framebuffer->At(x, y) = old.At(x, y);
        }
    }
    top->dirty = Region(WindowBounds(top));
}

// Writes the pixels directly, with no drawing calls; they reach the screen because ReleasePS later
// marks the same clip dirty.
void FillInFramebuffer(HPS hps, ULONG rgb) {
    auto it = PsRecords().find(hps);
    if (it != PsRecords().end()) FillRegion(*it->second.topLevel->framebuffer, it->second.clip, rgb);
}

void FillWindowRect(HPS hps, const RECTL& windowRect, ULONG rgb) {
    auto it = PsRecords().find(hps);
    if (it == PsRecords().end()) return;
    Region area = it->second.clip;
    area.Intersect(OffsetRect(windowRect, it->second.origin.x, it->second.origin.y));
    FillRegion(*it->second.topLevel->framebuffer, area, rgb);
}

}  // namespace pm::win

using namespace pm::win;

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeDescendants) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w) return FALSE;
    if (!w->parent) {
        // The desktop: every top-level window, whole.
        for (Window* top : w->children) Invalidate(top, nullptr, true);
        return TRUE;
    }
    Invalidate(w, prcl, fIncludeDescendants != FALSE);
    return TRUE;
}

BOOL WinValidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeDescendants) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    ChangeInvalid(w, prcl, fIncludeDescendants != FALSE, false);
    return TRUE;
}

BOOL WinQueryUpdateRect(HWND hwnd, RECTL* prcl) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return FALSE;
    // The bounds are written even when the region is empty and the answer is FALSE.
    if (prcl) *prcl = w->invalid.Bounds();
    return !w->invalid.Empty();
}

BOOL WinUpdateWindow(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent || w->queue->thread != std::this_thread::get_id()) return FALSE;
    std::vector<HWND> pending;
    // Handles and not pointers are collected, and each is looked up again, because painting one
    // window can destroy or repaint another.
    CollectInvalid(w, pending);
    for (HWND h : pending) {
        if (Window* target = Find(h); target && !target->invalid.Empty()) DeliverPaint(target);
    }
    return TRUE;
}

HPS WinBeginPaint(HWND hwnd, HPS, RECTL* prclPaint) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return NULLHANDLE;
    const Region area = PaintableRegion(w);
    // The region is read first and emptied before any drawing, so an area invalidated during the
    // paint is kept for the next WM_PAINT.
    w->invalid.Clear();
    ++w->paintCount;
    if (prclPaint) *prclPaint = ToWindowRect(w, area);
    return MakePS(w, area);
}

BOOL WinEndPaint(HPS hps) {
    LayerLock lock;
    return ReleasePS(hps);
}

HPS WinGetPS(HWND hwnd) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !w->parent) return NULLHANDLE;
    // Covers the visible window whatever is invalid, and leaves the invalid region as it is, so a
    // pending WM_PAINT still comes.
    return MakePS(w, VisibleRegion(w, ClipsChildren(w)));
}

BOOL WinReleasePS(HPS hps) {
    LayerLock lock;
    return ReleasePS(hps);
}
