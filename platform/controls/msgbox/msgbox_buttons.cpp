/*
 * Derives a message box's buttons, starting focus, Escape answer and icon from the MB_ style bits
 * alone; the focus and Escape rules both work on the ButtonsOf list, so a change there carries
 * over to them.
 */
#include "msgbox_buttons.h"

#include <algorithm>

namespace pm::ctl {

std::vector<BoxButton> ButtonsOf(ULONG style) {
    constexpr BoxButton ok{MBID_OK, "OK"}, cancel{MBID_CANCEL, "Cancel"}, yes{MBID_YES, "~Yes"}, no{MBID_NO, "~No"},
        retry{MBID_RETRY, "~Retry"};
    switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_RETRYCANCEL: return {retry, cancel};
    case MB_YESNO: return {yes, no};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    default: return {ok};
    }
}

std::size_t DefaultButtonOf(ULONG style) {
    const std::size_t wanted = (style & MB_DEFBUTTON3) == MB_DEFBUTTON3 ? 2 : (style & MB_DEFBUTTON2) ? 1 : 0;
    // Keeps the index within the buttons there are: asking for the third button of an OK/Cancel
    // box gives min(2, 1) = 1.
    return std::min(wanted, ButtonsOf(style).size() - 1);
}

ULONG EscapeAnswerOf(ULONG style) {
    const std::vector<BoxButton> buttons = ButtonsOf(style);
    if (std::any_of(buttons.begin(), buttons.end(), [](const BoxButton& b) { return b.answer == MBID_CANCEL; })) {
        return MBID_CANCEL;
    }
    // Yes/No has two buttons and no Cancel, so it ends here with 0.
    return buttons.size() == 1 ? buttons.front().answer : 0;
}

std::optional<BoxIcon> IconOf(ULONG style) {
    switch (style & MB_ICONMASK) {
    case MB_QUERY: return BoxIcon::Query;
    case MB_WARNING: return BoxIcon::Warning;
    case MB_INFORMATION: return BoxIcon::Information;
    case MB_ERROR: return BoxIcon::Error;
    default: return std::nullopt;
    }
}

}  // namespace pm::ctl
