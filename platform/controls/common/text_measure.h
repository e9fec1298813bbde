// Measuring texts in a window's font before (or without) painting: a presentation space with
// the window's PP_FONTNAMESIZE that draws nowhere.
#pragma once

#include <string_view>

#include "pm/gpi.h"
#include "pm/win.h"

namespace pm::ctl {

class TextMeasure {
public:
    explicit TextMeasure(HWND hwnd);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // Width of one line as WinDrawText would draw it ("~" marks mnemonics when asked).
    LONG Width(std::string_view text, bool mnemonics = true) const;
    LONG LineHeight() const;   // ascender plus descender
    HPS Ps() const { return hps_; }

private:
    HPS hps_ = NULLHANDLE;
};

}  // namespace pm::ctl
