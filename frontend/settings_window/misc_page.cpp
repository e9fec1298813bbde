// The Misc page: autoplay and the main window's inactive look.
#include "core/player_state.h"
#include "host/dialog_ids.h"
#include "pm/dialog.h"
#include "settings/settings.h"
#include "settings_window/pages.h"

namespace {

void OnLoad(HWND page) {
    SetCheck(page, kAutoplayBox, TheSettings->Autoplay);
    SetCheck(page, kDimBox, TheSettings->DimWhenInactive != 0);
}

void OnApply(HWND page) {
    TheSettings->Autoplay = IsChecked(page, kAutoplayBox);
    TheSettings->DimWhenInactive = IsChecked(page, kDimBox) ? 1 : 0;
    // The main window settles its look anew at its next activation change.
    ThePlayerState->InactiveLook = 1;
}

}  // namespace

MRESULT MiscPageProc(HWND page, ULONG message, MPARAM mp1, MPARAM mp2) {
    static constexpr PageBehaviour kMisc{kMiscPage, OnLoad, OnApply};
    return RunPage(kMisc, page, message, mp1, mp2);
}
