// The current song: made current, played alone, or taken from the cursor.
#include "core/directories.h"
#include "core/engine_link.h"
#include "core/error_box.h"
#include "core/player_state.h"
#include "core/private_messages.h"
#include "host/resource_ids.h"
#include "playlist/playlist_internal.h"
#include "settings/settings.h"
#include "tags/read_song_info.h"

namespace {

// The pending song's name when it comes from the list: a copy of the entry's name that this
// thread owns. PendingFile points here rather than into the entry, which the worker may remove
// while the stop report is still awaited.
HeapText pendingEntryFile;

void SetPendingEntry(const HeapText& fileName) {
    pendingEntryFile = HeapText::Copy(fileName.View());
    ThePlayerState->PendingFile = &pendingEntryFile;
}

bool PlayingOrPaused() {
    const PlayerState& state = *ThePlayerState;
    return state.Playing || state.Paused;
}

void RememberSongDirectory(TextRef fileName) {
    TheSettings->SongDirectory = DirectoryOf(fileName);
}

// The song information of a file with its tag; null when the file cannot be read.
std::unique_ptr<SongInfo> ReadInfo(const HeapText& fileName) {
    auto info = std::make_unique<SongInfo>();
    if (!ReadSongInfo(fileName, *info, true)) return nullptr;
    return info;
}

// The information the caller read already, else read from the file; null when it cannot be read.
std::unique_ptr<SongInfo> KnownOrRead(const HeapText& fileName, std::unique_ptr<SongInfo> known) {
    return known ? std::move(known) : ReadInfo(fileName);
}

}  // namespace

namespace play_model {

std::unique_ptr<SongInfo> InfoForEntry(const SongEntry& entry) {
    if (entry.Info) {
        std::unique_ptr<SongInfo> copy;
        CopySongInfo(entry.Info.get(), copy);
        return copy;
    }
    return ReadInfo(entry.FileName);
}

void SendPlayOrder(const HeapText& fileName) {
    SendEngineOrder(msgPlay, const_cast<char*>(fileName.CStr()));
}

void SendToMainWindow(ULONG message, MPARAM mp1) {
    WinSendMsg(ThePlayerState->ClientWindow, message, mp1, nullptr);
}

}  // namespace play_model

using namespace play_model;

bool SelectSong(TextRef fileName, bool rememberDirectory, bool announce, bool fromPlaylist,
                std::unique_ptr<SongInfo> knownInfo) {
    PlayerState& state = *ThePlayerState;
    // A copy first: the name may be CurrentFile itself.
    HeapText name = HeapText::Copy(fileName.View());
    std::unique_ptr<SongInfo> info = KnownOrRead(name, std::move(knownInfo));
    if (!info) {
        ShowError("Could not read MP3 song.");
        return false;
    }
    state.CurrentInfo = std::move(info);
    state.CurrentFile = std::move(name);
    if (rememberDirectory) RememberSongDirectory(state.CurrentFile);
    state.FromPlaylist = fromPlaylist;
    if (PlayingOrPaused()) {
        // The stop report finds the user's stop and does not advance.
        state.UserStop = true;
        SendEngineOrder(msgStop, nullptr);
    }
    if (announce) SendToMainWindow(MWM_SHOWSONG, MPFROMP(state.CurrentFile.Get()));
    SendToMainWindow(GUIM_TIME, nullptr);
    return true;
}

void PlaySingle(TextRef fileName, bool rememberDirectory, std::unique_ptr<SongInfo> knownInfo) {
    PlayerState& state = *ThePlayerState;
    if (PlayingOrPaused() && TheSettings->Autoplay) {
        // The stop report starts and shows it; a file that cannot be read leaves the song
        // that plays alone.
        HeapText name = HeapText::Copy(fileName.View());
        if (!KnownOrRead(name, std::move(knownInfo))) {
            ShowError("Could not read MP3 song.");
            return;
        }
        state.ShowPending = true;
        state.FromPlaylist = false;
        state.CurrentFile = std::move(name);
        if (rememberDirectory) RememberSongDirectory(state.CurrentFile);
        state.PendingFile = &state.CurrentFile;
        SendEngineOrder(msgStop, nullptr);
        return;
    }
    // Without Autoplay a playing song stops and the new one is shown, ready to be played.
    if (SelectSong(fileName, rememberDirectory, true, false, std::move(knownInfo)) && TheSettings->Autoplay) {
        SendToMainWindow(WM_COMMAND, MPFROMSHORT(CMD_PLAY));
    }
}

void GoToOrderPos(bool announce, bool start) {
    KeepPlayOrderValid();
    PlayerState& state = *ThePlayerState;
    const SongEntry entry = CopyOfEntryAt(state.OrderPos);
    if (entry.FileName.IsNull()) return;  // an empty list: FromPlaylist is off now
    state.CurrentInfo = InfoForEntry(entry);
    if (!state.CurrentInfo) {
        ShowError("Could not read song");
        state.CurrentInfo = std::make_unique<SongInfo>();
    }
    if (PlayingOrPaused() && !start) {
        // A paused song is switched as well: the stop report starts the new one.
        state.ShowPending = true;
        SetPendingEntry(entry.FileName);
        SendEngineOrder(msgStop, nullptr);
        return;
    }
    SendToMainWindow(MWM_SHOWSONG, MPFROMP(announce ? entry.FileName.Get() : nullptr));
    if (start) SendPlayOrder(entry.FileName);
}

bool PlayFromSnapshot() {
    if (CountSongs() == 0) return false;
    BuildPlayOrder();
    PlayerState& state = *ThePlayerState;
    state.FromPlaylist = true;
    state.OrderPos = 1;
    const SongEntry first = CopyOfEntryAt(1);
    if (first.FileName.IsNull()) return false;
    if (PlayingOrPaused()) {
        state.ShowPending = true;
        SetPendingEntry(first.FileName);
        SendEngineOrder(msgStop, nullptr);
        return true;
    }
    SelectSong(first.FileName, false, true, true, InfoForEntry(first));
    return true;
}
