/*
 * Works out the rectangles of a notebook's parts from the window's size, its style bits, its font
 * and the page list, and finds the tab under a point. LayoutOf computes everything afresh at each
 * call, so callers get a layout that fits the data of that moment. It goes from the binding to the
 * body and from there to the status line, page area and tabs, each step building on the edges
 * before it. Window coordinates grow upward, so yTop is the larger value.
 */
#include "notebook_layout.h"

#include <algorithm>

#include "text_measure.h"

namespace pm::ctl {
namespace {

constexpr LONG kMargin = 2;
constexpr LONG kSpiralWidth = 10;
constexpr LONG kSpiralHoles = 8;   // the strip of the page the rings go through
constexpr LONG kSolidBindWidth = 6;
constexpr int kBackPages = 2;
constexpr LONG kBackPageStep = 3;
constexpr LONG kTabTopGap = 8;     // from the top of the page to the first tab
constexpr LONG kTabGap = 2;        // between tabs
constexpr LONG kTabTextPad = 10;   // around a tab's text, both sides together
constexpr LONG kTabMinWidth = 40;
constexpr LONG kTabTextLead = 12;  // a fitted tab's height over the font's
constexpr LONG kStatusLead = 8;    // the status line's height over the font's

struct TabSize {
    LONG cx = 0;
    LONG cy = 0;
};

// A size set to zero or less is fitted to the font: a widest text of 50 pels gives a tab 60 wide,
// one of 20 gives the minimum of 40.
TabSize TabSizeOf(const NotebookData& data, const TextMeasure& measure) {
    TabSize size{data.tabWidth, data.tabHeight};
    if (size.cx <= 0) {
        LONG widest = 0;
        for (const NotebookPage& page : data.pages) {
            if (page.HasTab()) widest = std::max(widest, measure.Width(page.tabText));
        }
        size.cx = std::max(kTabMinWidth, widest + kTabTextPad);
    }
    if (size.cy <= 0) size.cy = measure.LineHeight() + kTabTextLead;
    return size;
}

}  // namespace

NotebookLayout LayoutOf(HWND hwnd, const NotebookData& data) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    const TextMeasure measure(hwnd);
    const TabSize tab = TabSizeOf(data, measure);
    NotebookLayout layout;
    if (style & BKS_BACKPAGESBR) {
        layout.backPages = kBackPages;
        layout.backPageStep = kBackPageStep;
    }
    const LONG behind = layout.backPages * layout.backPageStep;
    const LONG bindWidth = (style & BKS_SPIRALBIND) ? kSpiralWidth : kSolidBindWidth;

    layout.binding = {r.xLeft + kMargin, r.yBottom + kMargin + behind, r.xLeft + kMargin + bindWidth, r.yTop - kMargin};
    // In a 300 pel wide window with 60 wide tabs and pages behind by 6, the body ends at 232 and
    // the tabs span 238 to 298. The max keeps a body in a very narrow window.
    const LONG bodyRight = std::max(layout.binding.xRight + 2, r.xRight - kMargin - tab.cx - behind);
    layout.body = {layout.binding.xRight, layout.binding.yBottom, bodyRight, layout.binding.yTop};

    const LONG statusHeight = measure.LineHeight() + kStatusLead;
    layout.status = {layout.body.xLeft + 1, layout.body.yBottom + 1, layout.body.xRight - 1,
                     std::min(layout.body.yTop - 1, layout.body.yBottom + 1 + statusHeight)};
    // Above the status line and its separator, inside the page's edge.
    const LONG holes = (style & BKS_SPIRALBIND) ? kSpiralHoles : 0;
    layout.pageArea = {layout.body.xLeft + 1 + holes, layout.status.yTop + 1, layout.body.xRight - 1, layout.body.yTop - 1};
    // In a low window the status line takes all the height; the area is then empty, never
    // negative.
    layout.pageArea.yTop = std::max(layout.pageArea.yTop, layout.pageArea.yBottom);

    LONG top = layout.body.yTop - kTabTopGap;
    const LONG tabLeft = layout.body.xRight + behind;
    for (const NotebookPage& page : data.pages) {
        if (!page.HasTab()) {
            // An empty rectangle keeps tabs and pages at the same index, and TabAt can never hit
            // it.
            layout.tabs.push_back({});
            continue;
        }
        layout.tabs.push_back({tabLeft, top - tab.cy, tabLeft + tab.cx, top});
        top -= tab.cy + kTabGap;
    }
    return layout;
}

int TabAt(const NotebookLayout& layout, POINTL p) {
    for (std::size_t i = 0; i < layout.tabs.size(); ++i) {
        const RECTL& t = layout.tabs[i];
        if (p.x >= t.xLeft && p.x < t.xRight && p.y >= t.yBottom && p.y < t.yTop) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace pm::ctl
