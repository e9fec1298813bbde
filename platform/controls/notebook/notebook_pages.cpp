/*
 * Keeps the page list and the page on top, and fits the pages' windows to them. Pages are named by
 * id, with 0 standing for no page, and lookups go through IndexOf. Inserting and turning change
 * the record first and then invalidate the notebook; PlacePageWindows shows or hides windows by
 * comparing each page with data.top. Focus changes and notifications run foreign code, so the
 * notebook's existence is checked before its data is used again.
 */
#include "notebook_pages.h"

#include "notebook_layout.h"
#include "notebook_paint.h"
#include "relations.h"

namespace pm::ctl {
namespace {

// Climbs the parent chain, so a control on a dialog counts as inside it, and so does the ancestor
// itself.
bool IsWithin(HWND ancestor, HWND hwnd) {
    for (HWND w = hwnd; w && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
        if (w == ancestor) return true;
    }
    return false;
}

bool Counts(const NotebookPage& page, bool tabsOnly) { return !tabsOnly || page.HasTab(); }

// From index `from` in steps of `step` (+1 or -1), the first page that counts; 0 when none.
ULONG Walk(const NotebookData& data, int from, int step, bool tabsOnly) {
    // A start outside the list, such as -1 from an empty one, ends the loop at once and gives 0.
    for (int i = from; i >= 0 && i < static_cast<int>(data.pages.size()); i += step) {
        if (Counts(data.pages[static_cast<std::size_t>(i)], tabsOnly)) return data.pages[static_cast<std::size_t>(i)].id;
    }
    return 0;
}

void PlacePageWindow(const NotebookPage& page, const RECTL& area, bool onTop) {
    const HWND window = PageWindowOf(page);
    if (!window) return;
    if (!onTop) {
        WinShowWindow(window, FALSE);
        return;
    }
    SWP swp;
    WinQueryWindowPos(window, &swp);
    const bool fill = (page.attributes & BKA_AUTOPAGESIZE) != 0;
    const LONG cx = fill ? area.xRight - area.xLeft : swp.cx;
    const LONG cy = fill ? area.yTop - area.yBottom : swp.cy;
    // Positions name the lower left corner, so the height is taken off the top: with the area's
    // top at 180, a window 100 high starts at 80 and hangs from the upper left corner.
    WinSetWindowPos(window, HWND_TOP, area.xLeft, area.yTop - cy, cx, cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
}

// A page window, a dialog as a rule, takes the page colour as its own background, and the
// controls on it take theirs from it. Without a set page colour it keeps its own look.
void ColorPageWindow(const NotebookData& data, HWND window) {
    if (!window || !data.pageColor) return;
    ULONG rgb = PageRgb(data);
    WinSetPresParam(window, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
    WinInvalidateRect(window, nullptr, TRUE);
}

}  // namespace

NotebookPage* NotebookData::Find(ULONG id) {
    const int at = IndexOf(id);
    return at < 0 ? nullptr : &pages[static_cast<std::size_t>(at)];
}

const NotebookPage* NotebookData::Find(ULONG id) const {
    const int at = IndexOf(id);
    return at < 0 ? nullptr : &pages[static_cast<std::size_t>(at)];
}

int NotebookData::IndexOf(ULONG id) const {
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Id 0 is refused here, so an empty data.top never finds a page.
        if (id != 0 && pages[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

// With the reference at index 2, BKA_NEXT inserts at 3, while BKA_PREV inserts at 2 and pushes the
// reference back. Both fail in an empty notebook, which has no reference to find.
ULONG InsertPage(HWND hwnd, NotebookData& data, ULONG reference, USHORT attributes, USHORT order) {
    std::size_t at = 0;
    switch (order) {
    case BKA_FIRST: at = 0; break;
    case BKA_LAST: at = data.pages.size(); break;
    case BKA_NEXT:
    case BKA_PREV: {
        const int ref = data.IndexOf(reference);
        if (ref < 0) return 0;
        at = static_cast<std::size_t>(ref) + (order == BKA_NEXT ? 1 : 0);
        break;
    }
    default: return 0;
    }
    NotebookPage page;
    page.id = data.nextId++;
    page.attributes = attributes;
    data.pages.insert(data.pages.begin() + static_cast<std::ptrdiff_t>(at), std::move(page));
    const ULONG id = data.pages[at].id;
    // The first page goes on top without a BKN_PAGESELECTED; later ones leave the top page as it
    // is.
    if (data.top == 0) data.top = id;
    RedrawNotebook(hwnd);
    return id;
}

// The tab filter applies to every query but BKA_TOP. A walk that finds nothing answers 0, which
// differs from the error for an unknown reference or order.
MRESULT QueryPageId(const NotebookData& data, ULONG reference, USHORT which, USHORT kind) {
    const bool tabsOnly = (kind & BKA_MAJOR) != 0;
    const int last = static_cast<int>(data.pages.size()) - 1;
    switch (which) {
    case BKA_FIRST: return MRFROMLONG(Walk(data, 0, 1, tabsOnly));
    case BKA_LAST: return MRFROMLONG(Walk(data, last, -1, tabsOnly));
    case BKA_TOP: return MRFROMLONG(data.top);
    case BKA_NEXT:
    case BKA_PREV: {
        const int ref = data.IndexOf(reference);
        if (ref < 0) return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
        return MRFROMLONG(which == BKA_NEXT ? Walk(data, ref + 1, 1, tabsOnly) : Walk(data, ref - 1, -1, tabsOnly));
    }
    default: return MRFROMLONG(BOOKERR_INVALID_PARAMETERS);
    }
}

HWND PageWindowOf(const NotebookPage& page) {
    return page.window && WinIsWindow(NULLHANDLE, page.window) ? page.window : NULLHANDLE;
}

bool AttachPageWindow(HWND hwnd, NotebookData& data, ULONG id, HWND window) {
    NotebookPage* page = data.Find(id);
    if (!page) return false;
    // The new window is checked and given its parent before the record changes, so a failure
    // leaves the old one attached. NULLHANDLE skips this and just detaches.
    if (window && (!WinIsWindow(NULLHANDLE, window) || !WinSetParent(window, hwnd, TRUE))) return false;
    const HWND before = PageWindowOf(*page);
    if (before && before != window) WinShowWindow(before, FALSE);
    page->window = window;
    ColorPageWindow(data, window);
    PlacePageWindow(*page, LayoutOf(hwnd, data).pageArea, page->id == data.top);
    return true;
}

void ColorPageWindows(const NotebookData& data) {
    for (const NotebookPage& page : data.pages) ColorPageWindow(data, PageWindowOf(page));
}

void PlacePageWindows(HWND hwnd, const NotebookData& data) {
    const RECTL area = LayoutOf(hwnd, data).pageArea;
    // The others first, so the page on top is never hidden behind a second window.
    for (const NotebookPage& page : data.pages) {
        if (page.id != data.top) PlacePageWindow(page, area, false);
    }
    if (const NotebookPage* top = data.Find(data.top)) PlacePageWindow(*top, area, true);
}

bool TurnToPage(HWND hwnd, NotebookData& data, ULONG id) {
    if (!data.Find(id)) return false;
    const ULONG before = data.top;
    const NotebookPage* old = data.Find(before);
    const HWND oldWindow = old ? PageWindowOf(*old) : NULLHANDLE;
    // This has to be asked before the old page is hidden and data.top changes.
    const bool focusAlong = oldWindow && before != id && IsWithin(oldWindow, WinQueryFocus(HWND_DESKTOP));
    if (before != id) {
        // The focus waits on the notebook while the old page goes out of sight.
        if (focusAlong) WinSetFocus(HWND_DESKTOP, hwnd);
        // The focus change may have destroyed the notebook, and data with it.
        if (!WinIsWindow(NULLHANDLE, hwnd)) return true;
        data.top = id;
        PlacePageWindows(hwnd, data);
        RedrawNotebook(hwnd);
    }
    PAGESELECTNOTIFY notify{hwnd, before, id};
    if (!NotifyOwner(hwnd, BKN_PAGESELECTED, MPFROMP(&notify))) return true;
    // The owner may have attached the new page's window just now.
    if (focusAlong && data.top == id) {
        if (const NotebookPage* page = data.Find(id); page && PageWindowOf(*page)) WinSetFocus(HWND_DESKTOP, page->window);
    }
    return true;
}

ULONG PageBeside(const NotebookData& data, int step, bool tabsOnly) {
    const int at = data.IndexOf(data.top);
    if (at < 0) return 0;
    // Starting one step away leaves out the top page itself. From page 0, with a tab on page 2 but
    // none on page 1, step 1 gives page 2 when tabsOnly is set, else page 1.
    return Walk(data, at + step, step, tabsOnly);
}

ULONG EndTabPage(const NotebookData& data, bool last) {
    return last ? Walk(data, static_cast<int>(data.pages.size()) - 1, -1, true) : Walk(data, 0, 1, true);
}

}  // namespace pm::ctl
