/*
 * Reads a window's text into a string and fills text queries from one.
 */
#include "window_text.h"

#include <cstring>

#include "utf8.h"

namespace pm::ctl {

std::string WindowText(HWND hwnd) {
    // The extra byte is room for the terminating zero; the resize below removes it again.
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
    return text;
}

void AnswerTextQuery(std::string_view text, WNDPARAMS& wp) {
    if ((wp.fsStatus & WPM_TEXT) && wp.pszText && wp.cchText > 0) {
        // One byte is kept for the zero: a 3-byte buffer takes only "a" of "aé", since é needs
        // two.
        const std::size_t n = FitBytes(text, wp.cchText - 1);
        std::memcpy(wp.pszText, text.data(), n);
        wp.pszText[n] = '\0';
        wp.cchText = static_cast<ULONG>(n);
    } else if (wp.fsStatus & WPM_CCHTEXT) {
        wp.cchText = static_cast<ULONG>(text.size());
    }
}

}  // namespace pm::ctl
