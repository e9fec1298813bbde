// The Audio page: the output device, mono and 22-kHz output.
#include "core/device_list.h"
#include "host/dialog_ids.h"
#include "pm/button.h"
#include "pm/dialog.h"
#include "pm/listbox.h"
#include "settings/setting_orders.h"
#include "settings/settings.h"
#include "settings_window/pages.h"

namespace {

void SelectDevice(HWND page, SHORT index) {
    WinSendDlgItemMsg(page, kDeviceList, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMLONG(TRUE));
}

LONG DeviceItemCount(HWND page) { return LONGFROMMR(WinSendDlgItemMsg(page, kDeviceList, LM_QUERYITEMCOUNT, nullptr, nullptr)); }

void OnLoad(HWND page) {
    Settings& settings = *TheSettings;
    // The list is usable only while the default device is off; OnControl relies on this starting
    // state.
    WinEnableControl(page, kDeviceList, !settings.DefaultDevice);
    if (settings.DefaultDevice) {
        settings.AudioDevice = 0;
        SetCheck(page, kDefaultDeviceBox, true);
    }
    for (std::int32_t n = 1; n <= DeviceCount; ++n) {
        // Appending at the end keeps the player's order, so device n stands at list index n - 1.
        WinSendDlgItemMsg(page, kDeviceList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                          MPFROMP(DeviceNames[static_cast<std::size_t>(n - 1)].CStr()));
    }
    if (DeviceItemCount(page) > 0) {
        // A stored number may no longer fit the device list: with 3 stored and two devices
        // present, the first name is selected instead.
        const bool known = settings.AudioDevice >= 1 && settings.AudioDevice <= DeviceCount;
        SelectDevice(page, static_cast<SHORT>(known ? settings.AudioDevice - 1 : 0));
    }
    SetCheck(page, kMonoBox, settings.Mono);
    SetCheck(page, kDownsampleBox, settings.Downsample);
}

// The default-device box turns the list off (back at its first name) or on.
bool OnControl(HWND page, MPARAM mp1) {
    if (SHORT1FROMMP(mp1) != kDefaultDeviceBox || SHORT2FROMMP(mp1) != BN_CLICKED) return false;
    const HWND list = WinWindowFromID(page, kDeviceList);
    // Flips the list's current state without reading the box, so the two stay in step only because
    // OnLoad set them as opposites.
    if (WinIsWindowEnabled(list)) {
        WinEnableWindow(list, FALSE);
        SelectDevice(page, 0);
    } else {
        WinEnableWindow(list, TRUE);
    }
    return true;
}

// The device itself reaches the player at its next start.
void OnApply(HWND page) {
    Settings& settings = *TheSettings;
    settings.DefaultDevice = IsChecked(page, kDefaultDeviceBox);
    settings.Mono = IsChecked(page, kMonoBox);
    settings.Downsample = IsChecked(page, kDownsampleBox);
    if (settings.DefaultDevice) {
        settings.AudioDevice = 0;
    } else if (DeviceItemCount(page) > 0) {
        // The cast to SHORT matters when nothing is selected: LIT_NONE arrives as 0xFFFF, becomes
        // -1, and the + 1 below makes it 0, the default device. Index 2 becomes device 3.
        const auto selected = static_cast<SHORT>(SHORT1FROMMR(
            WinSendDlgItemMsg(page, kDeviceList, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr)));
        settings.AudioDevice = selected + 1;
    } else {
        settings.AudioDevice = LIT_NONE;
    }
    // Both senders read TheSettings, so they must come after the assignments above.
    SendDownsample();
    SendMono();
}

}  // namespace

MRESULT AudioPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2) {
    static constexpr PageBehaviour kAudio{kAudioPage, OnLoad, OnApply, OnControl};
    return RunPage(kAudio, page, message, mp1, mp2);
}
