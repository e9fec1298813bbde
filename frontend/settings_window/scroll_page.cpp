// The Scroll page: what the main window's title shows and how it scrolls, each a group of
// radio buttons whose position is the setting's value.
#include <array>

#include "host/dialog_ids.h"
#include "pm/dialog.h"
#include "settings/settings.h"
#include "settings_window/pages.h"

namespace {

using ValueButtons = std::array<USHORT, 3>;
constexpr ValueButtons kScrollTypeButtons{kShowFileNameButton, kShowTagButton, kShowBothButton};
constexpr ValueButtons kScrollModeButtons{kScrollOffButton, kScrollOnceButton, kScrollContinuousButton};

// A value without a button checks none.
void CheckValue(HWND page, const ValueButtons& buttons, std::int32_t value) {
    if (value >= 0 && value < static_cast<std::int32_t>(buttons.size())) {
        SetCheck(page, buttons[static_cast<std::size_t>(value)], true);
    }
}

// With no button checked the value stays.
void ReadValue(HWND page, const ValueButtons& buttons, std::int32_t& value) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (IsChecked(page, buttons[i])) value = static_cast<std::int32_t>(i);
    }
}

void OnLoad(HWND page) {
    CheckValue(page, kScrollTypeButtons, TheSettings->ScrollType);
    CheckValue(page, kScrollModeButtons, TheSettings->ScrollMode);
}

void OnApply(HWND page) {
    ReadValue(page, kScrollTypeButtons, TheSettings->ScrollType);
    ReadValue(page, kScrollModeButtons, TheSettings->ScrollMode);
}

}  // namespace

MRESULT ScrollPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2) {
    static constexpr PageBehaviour kScroll{kScrollPage, OnLoad, OnApply};
    return RunPage(kScroll, page, message, mp1, mp2);
}
