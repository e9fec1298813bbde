// Where the parts of a message box go: the icon and the text in a light area, the buttons
// right-aligned in a strip along the bottom.
#pragma once

#include <vector>

#include "pm/types.h"

namespace pm::ctl {

// Texts are wrapped to this width before the box is laid out.
constexpr LONG kBoxTextWidth = 380;

struct BoxContent {
    SIZEL text;                         // of the wrapped text
    bool icon = false;
    std::vector<LONG> buttonTextWidths;
};

struct BoxLayout {
    SIZEL client;
    RECTL icon;                  // empty without an icon
    RECTL text;
    LONG stripHeight = 0;        // the button strip: from 0 up to this
    std::vector<RECTL> buttons;
};

BoxLayout LayoutMessageBox(const BoxContent& content);

}  // namespace pm::ctl
