/*
 * Measures text through a presentation space that lives as long as the TextMeasure: the
 * constructor reads the window's font and creates the space, the queries use it, and the
 * destructor frees it.
 */
#include "text_measure.h"

#include <string>

#include "window_services.h"

namespace pm::ctl {
namespace {

constexpr LONG kWide = 30000;

}  // namespace

TextMeasure::TextMeasure(HWND hwnd) {
    char font[64] = {};
    ULONG found = 0;
    // One byte less than the buffer is offered, so the zeroed last byte still ends the name.
    const bool hasFont = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof font - 1, font, 0) > 0;
    hps_ = win::CreateMeasuringPS(hasFont ? font : "");
}

TextMeasure::~TextMeasure() {
    if (hps_) win::DestroyMeasuringPS(hps_);
}

LONG TextMeasure::Width(std::string_view text, bool mnemonics) const {
    if (text.empty()) return 0;
    RECTL r{0, 0, kWide, 100};
    WinDrawText(hps_, static_cast<LONG>(text.size()), text.data(), &r, 0, 0, DT_QUERYEXTENT | (mnemonics ? DT_MNEMONIC : 0));
    return r.xRight - r.xLeft;
}

LONG TextMeasure::LineHeight() const {
    FONTMETRICS metrics;
    if (!GpiQueryFontMetrics(hps_, sizeof metrics, &metrics)) return 0;
    return metrics.lMaxAscender + metrics.lMaxDescender;
}

}  // namespace pm::ctl
