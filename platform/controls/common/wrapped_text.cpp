/*
 * Breaks text into lines, shortens a line to a width and draws lines in a rectangle, with
 * WinDrawText doing the measuring. WrapLines returns views into the caller's text, which must
 * therefore outlive them until DrawLines is done.
 */
#include "wrapped_text.h"

#include <cstdint>

#include "pm/gpi.h"

namespace pm::ctl {

std::vector<std::string_view> WrapLines(HPS hps, std::string_view text, LONG width, bool mnemonics) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        RECTL r{0, 0, width, 1000};
        const LONG taken = WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &r, 0, 0,
                                       DT_QUERYEXTENT | DT_WORDBREAK | (mnemonics ? DT_MNEMONIC : 0));
        // Without progress the loop would never end, so the remaining text is given up.
        if (taken <= 0) break;
        std::string_view line = text.substr(0, static_cast<std::size_t>(taken));
        // The line end counts as taken but is not part of the line, so a blank line comes out as
        // an empty view.
        line = line.substr(0, line.find_first_of("\r\n"));
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(static_cast<std::size_t>(taken));
    }
    return lines;
}

namespace {

LONG LineWidth(HPS hps, std::string_view text) {
    if (text.empty()) return 0;
    RECTL r{0, 0, 30000, 1000};
    WinDrawText(hps, static_cast<LONG>(text.size()), text.data(), &r, 0, 0, DT_QUERYEXTENT);
    return r.xRight - r.xLeft;
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string FitWithEllipsis(HPS hps, std::string_view text, LONG width) {
    if (LineWidth(hps, text) <= width) return std::string(text);
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    const auto withEllipsis = [&](std::size_t bytes) {
        // Blanks before the cut go too: "Save as" cut after 5 bytes becomes "Save…".
        std::string cut(text.substr(0, bytes));
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        return cut + std::string(kEllipsis);
    };
    // Cuts fall between characters; the longest start that fits is found by halving.
    std::vector<std::size_t> cuts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsContinuationByte(text[i])) cuts.push_back(i);
    }
    // The first cut is 0, so the least result is the ellipsis alone, returned even if that is
    // wider than `width`.
    std::size_t low = 0, high = cuts.size() - 1;
    while (low < high) {
        // Rounding up keeps middle above low; otherwise low 3 and high 4 would try 3 again
        // forever.
        const std::size_t middle = (low + high + 1) / 2;
        if (LineWidth(hps, withEllipsis(cuts[middle])) <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return withEllipsis(cuts[low]);
}

void DrawLines(HPS hps, const std::vector<std::string_view>& lines, const RECTL& rect, LONG lineHeight,
               std::uint32_t rgb, ULONG flags) {
    // y grows upwards. In a rectangle from 0 to 100, three lines of 20 start at 100 by default, at
    // 80 when centred and at 60 at the bottom.
    const LONG total = lineHeight * static_cast<LONG>(lines.size());
    LONG top = rect.yTop;
    if (flags & DT_BOTTOM) {
        top = rect.yBottom + total;
    } else if (flags & DT_VCENTER) {
        top = rect.yTop - (rect.yTop - rect.yBottom - total) / 2;
    }
    // The vertical position is settled above, so each line is simply drawn at the top of its own
    // strip.
    const ULONG lineFlags = (flags & (DT_CENTER | DT_RIGHT | DT_MNEMONIC)) | DT_TOP;
    for (std::string_view line : lines) {
        RECTL r{rect.xLeft, top - lineHeight, rect.xRight, top};
        // An empty line draws nothing but still takes its height.
        if (!line.empty()) WinDrawText(hps, static_cast<LONG>(line.size()), line.data(), &r, static_cast<LONG>(rgb), 0, lineFlags);
        top -= lineHeight;
    }
}

}  // namespace pm::ctl
