/*
 * Prepares the list's two popup menus and runs their items from the keyboard. PrepareMenu is the
 * step both ways share: it stores the row in ContextRow, picks the menu and renews the items that
 * depend on rows and on adding in progress. The pointer's way then marks the source rows and pops
 * the menu up, and the marks stay until ClearSourceEmphasis. The key's way shows nothing and just
 * reads the prepared state.
 */
#include "playlist_window/menus.h"

#include "host/resource_ids.h"
#include "playlist/add_progress.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/rows.h"
#include "pm/container.h"
#include "pm/menu.h"

namespace {

// Items of the menu for empty space that never apply there.
constexpr USHORT kRowOnlyItems[] = {CMD_LIST_PLAY_SONG, CMD_LIST_REMOVE, CMD_LIST_TAG_EDITOR};

void SetDisabled(HWND menu, USHORT item, bool disabled) {
    SetItem(menu, item, MIA_DISABLED, disabled);
}

void SetSourceEmphasis(PlaylistRow* row, bool on) {
    WinSendMsg(ThePlaylistWindow.PlaylistContainer, CM_SETRECORDEMPHASIS, MPFROMP(row), MPFROM2SHORT(on, CRA_SOURCE));
}

// A row outside the selection is marked alone; a selected one stands for the whole selection, so
// the marks show which rows the menu was opened for.
void MarkMenuSource(PlaylistRow* row) {
    if (!(row->flRecordAttr & CRA_SELECTED)) {
        SetSourceEmphasis(row, true);
        return;
    }
    for (PlaylistRow* selected = FirstSelectedRow(); selected; selected = NextSelectedRow(selected))
        SetSourceEmphasis(selected, true);
}

}  // namespace

bool ItemHas(HWND menu, USHORT item, USHORT attribute) {
    return (SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(item, TRUE), MPFROMSHORT(attribute))) &
            attribute) != 0;
}

void SetItem(HWND menu, USHORT item, USHORT attribute, bool on) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(item, TRUE), MPFROM2SHORT(attribute, on ? attribute : 0));
}

void LoadPlaylistMenus(HWND client) {
    PlaylistWindow& window = ThePlaylistWindow;
    window.RowMenu = WinLoadMenu(client, NULLHANDLE, kPlaylistMenu);
    window.EmptyMenu = WinLoadMenu(client, NULLHANDLE, kPlaylistMenu);
    for (const USHORT item : kRowOnlyItems) SetDisabled(window.EmptyMenu, item, true);
}

HWND PrepareMenu(PlaylistRow* row, bool showEmphasis) {
    PlaylistWindow& window = ThePlaylistWindow;
    HWND menu = window.EmptyMenu;
    window.ContextRow = row;
    if (row) {
        menu = window.RowMenu;
        if (showEmphasis) MarkMenuSource(row);
        const bool hasInfo = row->Info != nullptr;
        // TagChecksum is compared with the checksum of the last written state, so the item is
        // enabled once a text differs from it. Without Info the comparison is not reached and the
        // item is disabled.
        SetDisabled(menu, CMD_LIST_WRITE_TAG, !(hasInfo && TagChecksum(*row) != row->Checksum));
        SetDisabled(menu, CMD_LIST_TAG_EDITOR, !hasInfo);
        SetDisabled(menu, CMD_LIST_REMOVE, !hasInfo);
    } else {
        SetDisabled(menu, CMD_LIST_WRITE_TAG, true);
    }
    // While rows are still being added, New and Load are held back, as both would replace the list
    // being filled.
    const bool busy = RowsWaiting;
    SetDisabled(menu, CMD_LIST_PLAY_LIST, RowCount == 0);
    SetDisabled(menu, CMD_LIST_SAVE_AS, RowCount == 0);
    SetDisabled(menu, CMD_LIST_NEW, busy);
    SetDisabled(menu, CMD_LIST_LOAD, busy);
    SetDisabled(menu, CMD_LIST_WRITE_ALL_TAGS, !window.TagsModified);
    return menu;
}

void OpenPopupMenu(PlaylistRow* row) {
    const HWND client = ThePlaylistWindow.PlaylistClient;
    const HWND menu = PrepareMenu(row, true);
    POINTL at{};
    WinQueryPointerPos(HWND_DESKTOP, &at);
    // WinPopupMenu expects a position relative to its parent window, here the client, while the
    // pointer is reported in desktop coordinates.
    WinMapWindowPoints(HWND_DESKTOP, client, &at, 1);
    WinPopupMenu(client, client, menu, at.x, at.y, 0,
                 PU_HCONSTRAIN | PU_VCONSTRAIN | PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_KEYBOARD);
}

void ClearSourceEmphasis() {
    const HWND container = ThePlaylistWindow.PlaylistContainer;
    // Each round asks for the first marked record again: clearing the mark takes that record out
    // of the answer, so the loop ends when none is left.
    for (;;) {
        const auto record = static_cast<PRECORDCORE>(PVOIDFROMMR(
            WinSendMsg(container, CM_QUERYRECORDEMPHASIS, MPFROMLONG(CMA_FIRST), MPFROMSHORT(CRA_SOURCE))));
        if (!record || record == CMA_ERROR_RECORD) return;
        SetSourceEmphasis(reinterpret_cast<PlaylistRow*>(record), false);
    }
}

void RunKeyForm(USHORT keyCommand) {
    const auto item = static_cast<USHORT>(keyCommand - kKeyFormDistance);
    const HWND menu = PrepareMenu(FirstSelectedRow(), false);
    // The state just prepared decides, so a key cannot run what the menu would show disabled.
    if (!ItemHas(menu, item, MIA_DISABLED)) WinSendMsg(ThePlaylistWindow.PlaylistClient, WM_COMMAND, MPFROMSHORT(item), nullptr);
}
