// The toolbar's pictures by playback state and look, and the inactive look of the window.
#include <array>

#include "controls/toolbar.h"
#include "host/resource_ids.h"
#include "main_window/display_internal.h"
#include "settings/settings.h"

namespace {

// Every button of the player's toolbar.
constexpr USHORT kButtonCommands[] = {CMD_PLAY, CMD_STOP, CMD_PAUSE, CMD_FORWARD_UP, CMD_BACKWARD_UP,
                                     CMD_NEXT, CMD_PREVIOUS, CMD_EXIT, CMD_LOOP, CMD_RANDOM};
// The buttons whose pictures show the playback state.
constexpr std::array<USHORT, 5> kStateButtons = {CMD_PLAY, CMD_STOP, CMD_PAUSE, CMD_LOOP, CMD_RANDOM};
// The inactive look's pictures are this much higher.
constexpr USHORT kInactiveOffset = 20;

void SetFrameInactiveColour(ULONG colour) {
    WinSetPresParam(ThePlayerState->FrameWindow, PP_INACTIVECOLOR, sizeof colour, &colour);
}

void SendBitmap(USHORT command, USHORT bitmap, bool redrawNow) {
    const PlayerState& state = *ThePlayerState;
    // Playing shows Play as 210, and as 230 when InactiveLook is 1.
    const auto shown = static_cast<USHORT>(bitmap + kInactiveOffset * state.InactiveLook);
    WinSendMsg(state.ToolbarWindow, TBM_SETBITMAP, MPFROM2SHORT(command, shown), MPFROMLONG(redrawNow ? 0 : 1));
}

}  // namespace

// Gives the picture of the active look; SendBitmap adds the offset for the inactive one. A button
// without states uses its command number as its picture number.
USHORT ToolbarBitmapFor(USHORT command) {
    const PlayerState& state = *ThePlayerState;
    switch (command) {
    case CMD_PLAY: return state.Playing ? 210 : 200;
    case CMD_STOP: return state.Stopped ? 212 : 201;
    case CMD_PAUSE: return state.Paused ? 211 : 202;
    case CMD_LOOP: return state.LoopSong ? 214 : 208;
    case CMD_RANDOM: return state.RandomOrder ? 213 : 209;
    default: return command;  // seek, next, previous and exit keep their picture
    }
}

void SetToolbarBitmap(USHORT command, USHORT bitmap) { SendBitmap(command, bitmap, true); }

// Must be taken before the flags change: ShowPlaybackState compares it with the pictures the new
// flags give. Entries follow the order of kStateButtons.
PlaybackPictures PlaybackPicturesNow() {
    PlaybackPictures pictures;
    for (std::size_t i = 0; i < kStateButtons.size(); ++i) pictures.Bitmaps[i] = ToolbarBitmapFor(kStateButtons[i]);
    return pictures;
}

void ShowPlaybackState(const PlaybackPictures& shown) {
    const PlaybackPictures now = PlaybackPicturesNow();
    for (std::size_t i = 0; i < kStateButtons.size(); ++i) {
        // Only changed buttons are sent. Pausing a playing song turns Play from 210 to 200 and
        // Pause from 202 to 211, while Stop keeps 201 and is not touched.
        if (now.Bitmaps[i] != shown.Bitmaps[i]) SetToolbarBitmap(kStateButtons[i], now.Bitmaps[i]);
    }
}

void SetInactiveFrameColour() {
    SetFrameInactiveColour(TheSettings->DimWhenInactive
                               ? static_cast<ULONG>(kInactiveGrey)
                               : static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_DIALOGBACKGROUND, 0)));
}

void OnToolbarLook(HWND /*window*/) {
    PlayerState& state = *ThePlayerState;
    // The toolbar's data is null once the window has closed its toolbar.
    if (state.ToolbarData != nullptr) {
        state.ToolbarData->Background = state.InactiveLook == 0 ? SYSCLR_DIALOGBACKGROUND : kInactiveGrey;
    }
    // Only the inactive look sets the frame colour here; returning to the active look leaves it as
    // it is.
    if (state.InactiveLook != 0) SetFrameInactiveColour(kInactiveGrey);
    // A change of look shifts every picture, so all buttons are sent, not just those whose state
    // changed. They go without an immediate redraw, and the single invalidation below repaints the
    // toolbar once.
    for (USHORT command : kButtonCommands) SendBitmap(command, ToolbarBitmapFor(command), false);
    WinInvalidateRect(state.ToolbarWindow, nullptr, FALSE);
}
