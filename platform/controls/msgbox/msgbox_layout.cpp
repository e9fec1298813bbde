/*
 * Computes a message box's geometry in coordinates that grow upwards from the client's bottom
 * left, so the button strip starts at y = 0 while the icon and text are placed down from the top
 * margin.
 */
#include "msgbox_layout.h"

#include <algorithm>
#include <numeric>

namespace pm::ctl {
namespace {

constexpr LONG kMargin = 18;
constexpr LONG kIconSize = 32;
constexpr LONG kIconGap = 14;
constexpr LONG kMinWidth = 280;
constexpr LONG kButtonHeight = 26;
constexpr LONG kButtonMinWidth = 84;
constexpr LONG kButtonPadding = 28;
constexpr LONG kButtonGap = 8;
constexpr LONG kStripPadding = 11;

}  // namespace

BoxLayout LayoutMessageBox(const BoxContent& content) {
    BoxLayout layout;
    std::vector<LONG> widths;
    for (LONG textWidth : content.buttonTextWidths) widths.push_back(std::max(kButtonMinWidth, textWidth + kButtonPadding));
    const LONG buttonsWidth = std::accumulate(widths.begin(), widths.end(), LONG{0}) +
                              kButtonGap * std::max<LONG>(0, static_cast<LONG>(widths.size()) - 1);
    const LONG iconWidth = content.icon ? kIconSize + kIconGap : 0;
    // With narrow texts, OK and Cancel take 84 + 8 + 84 = 176, or 212 with both margins, so a
    // short message leaves the box at the minimum of 280.
    const LONG width = std::max({kMinWidth, kMargin + iconWidth + content.text.cx + kMargin, buttonsWidth + 2 * kMargin});
    const LONG bodyHeight = std::max(content.icon ? kIconSize : 0, content.text.cy);
    layout.stripHeight = kButtonHeight + 2 * kStripPadding;
    layout.client = {width, layout.stripHeight + kMargin + bodyHeight + kMargin};

    const LONG bodyTop = layout.client.cy - kMargin;
    if (content.icon) layout.icon = {kMargin, bodyTop - kIconSize, kMargin + kIconSize, bodyTop};
    // A text lower than the icon sits level with the icon's middle.
    const LONG textTop = bodyTop - (bodyHeight - content.text.cy) / 2;
    layout.text = {kMargin + iconWidth, textTop - content.text.cy, kMargin + iconWidth + content.text.cx, textTop};

    // Continuing that case, x starts at 280 - 18 - 176 = 86; the buttons span 86 to 170 and 178 to
    // 262, which ends exactly one margin from the right edge.
    LONG x = width - kMargin - buttonsWidth;
    for (LONG w : widths) {
        layout.buttons.push_back({x, kStripPadding, x + w, kStripPadding + kButtonHeight});
        x += w + kButtonGap;
    }
    return layout;
}

}  // namespace pm::ctl
