// The Decoder page: the decoder's priority and its number of buffers, each automatic or set
// with a slider whose value is shown beside it.
#include <memory>

#include "host/dialog_ids.h"
#include "pm/button.h"
#include "pm/dialog.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"
#include "settings_window/decoder_texts.h"
#include "settings_window/pages.h"

namespace {

constexpr std::int32_t kFewestBuffers = 8;

// The values the two texts show, -1 before the first one; kept in the page's window.
struct ShownValues {
    // Differs from a slider position of 0, so the first ShowPriority writes its text even when the
    // priority is 0.
    std::int32_t Priority = -1;
    std::int32_t Buffers = -1;
};

// Valid only between WM_INITDLG and WM_DESTROY, while the window holds the record.
ShownValues& Shown(HWND page) { return *static_cast<ShownValues*>(WinQueryWindowPtr(page, QWL_USER)); }

void ForgetShownValues(HWND page) {
    // Takes ownership back from the window; the record is deleted on return, after the window's
    // pointer has been cleared.
    std::unique_ptr<ShownValues> shown(static_cast<ShownValues*>(WinQueryWindowPtr(page, QWL_USER)));
    WinSetWindowPtr(page, QWL_USER, nullptr);
}

void ShowPriority(HWND page) {
    const std::int32_t priority = SliderPosition(page, kPrioritySlider);
    if (priority == Shown(page).Priority) return;
    Shown(page).Priority = priority;
    WinSetDlgItemText(page, kPriorityText, PriorityText(priority).CStr());
}

void ShowBuffers(HWND page) {
    // The slider counts from 0, the setting from 8: position 0 means 8 buffers and position 84
    // means 92.
    const std::int32_t buffers = SliderPosition(page, kBuffersSlider) + kFewestBuffers;
    if (buffers == Shown(page).Buffers) return;
    Shown(page).Buffers = buffers;
    WinSetDlgItemText(page, kBuffersText, BuffersText(buffers).CStr());
}

// A slider and its text are usable together, while their automatic box is not checked.
void ToggleSlider(HWND page, USHORT slider, USHORT text) {
    // Works from the slider's present state, not from the box, so it must run exactly once for
    // each change of the box.
    const BOOL enable = !WinIsWindowEnabled(WinWindowFromID(page, slider));
    WinEnableControl(page, slider, enable);
    WinEnableControl(page, text, enable);
}

void OnLoad(HWND page) {
    Settings& settings = *TheSettings;
    // The default of 4 lies below the slider's range and would give position -4. The raised value
    // goes into the record at once, even if the page is never applied.
    if (settings.Buffers < kFewestBuffers) settings.Buffers = kFewestBuffers;
    SetSliderPosition(page, kPrioritySlider, settings.Priority);
    SetSliderPosition(page, kBuffersSlider, settings.Buffers - kFewestBuffers);
    // Besides writing the texts, these two calls fill the shown values, which OnApply stores even
    // if no slider was moved.
    ShowPriority(page);
    ShowBuffers(page);
    // Expects the slider to start enabled, so that one toggle turns it off to match the checked
    // box.
    if (settings.AutoPriority) {
        SetCheck(page, kAutoPriorityBox, true);
        ToggleSlider(page, kPrioritySlider, kPriorityText);
    }
    if (settings.AutoBuffers) {
        SetCheck(page, kAutoBuffersBox, true);
        ToggleSlider(page, kBuffersSlider, kBuffersText);
    }
}

void OnApply(HWND page) {
    Settings& settings = *TheSettings;
    settings.AutoPriority = IsChecked(page, kAutoPriorityBox);
    settings.AutoBuffers = IsChecked(page, kAutoBuffersBox);
    // Stored even when the automatic box is checked, so the user's own value is still there when
    // automatic is turned off again.
    settings.Priority = Shown(page).Priority;
    settings.Buffers = Shown(page).Buffers;
    // Must follow the assignments, since the senders take their values from TheSettings.
    SendPriority();
    SendBuffers();
}

// False for controls the page leaves alone.
bool OnControl(HWND page, MPARAM mp1) {
    switch (SHORT1FROMMP(mp1)) {
    case kAutoPriorityBox: ToggleSlider(page, kPrioritySlider, kPriorityText); return true;
    case kAutoBuffersBox: ToggleSlider(page, kBuffersSlider, kBuffersText); return true;
    case kPrioritySlider: ShowPriority(page); return true;
    case kBuffersSlider: ShowBuffers(page); return true;
    default: return false;
    }
}

}  // namespace

MRESULT DecoderPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2) {
    static constexpr PageBehaviour kDecoder{kDecoderPage, OnLoad, OnApply, OnControl};
    // Done before RunPage gets the message, because OnLoad already reaches the record through
    // Shown.
    if (message == WM_INITDLG) WinSetWindowPtr(page, QWL_USER, std::make_unique<ShownValues>().release());
    if (message == WM_DESTROY) ForgetShownValues(page);
    return RunPage(kDecoder, page, message, mp1, mp2);
}
