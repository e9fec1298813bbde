// What a message box shows and how it answers, from the caller's MB_ style.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "glyphs.h"
#include "pm/msgbox.h"

namespace pm::ctl {

struct BoxButton {
    ULONG answer;   // MBID_
    PCSZ text;
};

std::vector<BoxButton> ButtonsOf(ULONG style);
// The index of the button that starts with the focus.
std::size_t DefaultButtonOf(ULONG style);
// What Escape and Close answer: Cancel, else the only button; 0 when the box needs a choice.
ULONG EscapeAnswerOf(ULONG style);
// The icon, or none for MB_NOICON.
std::optional<BoxIcon> IconOf(ULONG style);

// Handed to the box's client when it is set up.
struct BoxRequest {
    std::string text;
    ULONG style = 0;
    ULONG* answer = nullptr;   // where the pressed button's MBID_ goes
};

}  // namespace pm::ctl
