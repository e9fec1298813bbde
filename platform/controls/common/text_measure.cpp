#include "controls/common/text_measure.h"

#include <string>

#include "gpi/window_ps.h"

namespace pm::ctl {
namespace {

constexpr LONG kWide = 30000;

}  // namespace

TextMeasure::TextMeasure(HWND hwnd) : scratch_(std::make_unique<gpi::Surface>(1, 1)) {
    gpi::WindowPSParams params;
    params.target = scratch_.get();
    char font[64] = {};
    ULONG found = 0;
    if (WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, sizeof font - 1, font, 0) > 0) params.fontNameSize = font;
    hps_ = gpi::CreateWindowPS(params);
}

TextMeasure::~TextMeasure() {
    if (hps_) gpi::DestroyWindowPS(hps_);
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
