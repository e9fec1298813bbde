// The playlist window's frame and client: opening, creation, sizing, closing, and the
// messages of the client and its container.
#include "core/private_messages.h"
#include "core/window_system.h"
#include "host/resource_ids.h"
#include "playlist/add_progress.h"
#include "playlist/playlist_file.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/add_messages.h"
#include "playlist_window/cell_editing.h"
#include "playlist_window/columns.h"
#include "playlist_window/commands.h"
#include "playlist_window/menus.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/row_drag.h"
#include "playlist_window/rows.h"
#include "pm/accel.h"
#include "pm/container.h"
#include "pm/menu.h"
#include "pm/screen.h"
#include "settings/settings.h"
#include "tag_editor/tag_editor.h"

namespace {

// Registration and creation must use the same class name.
constexpr const char* kPlaylistWindowClass = "ZephtunPlayList";
constexpr ULONG kFrameId = 450;
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                              FCF_SHELLPOSITION | FCF_TASKLIST | FCF_NOBYTEALIGN;

// The container is created with no size; OnSize fits it to the client later. Font and colour come
// from the settings.
void CreateContainer(HWND client) {
    PlaylistWindow& window = ThePlaylistWindow;
    window.PlaylistContainer = WinCreateWindow(client, WC_CONTAINER, "", WS_VISIBLE | CCS_EXTENDSEL | CCS_MINIRECORDCORE,
                                               0, 0, 0, 0, client, HWND_TOP, kPlaylistContainerId, nullptr, nullptr);
    const Settings& settings = *TheSettings;
    const std::string_view font = settings.PlaylistFont.View();
    // The length passed includes the closing zero, hence the + 1.
    WinSetPresParam(window.PlaylistContainer, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                    const_cast<char*>(settings.PlaylistFont.CStr()));
    std::uint32_t color = settings.PlaylistColor;
    WinSetPresParam(window.PlaylistContainer, PP_BACKGROUNDCOLOR, sizeof color, &color);
}

MRESULT OnCreate(HWND client) {
    PlaylistWindow& window = ThePlaylistWindow;
    // The handles are stored first because the steps below reach the window through
    // ThePlaylistWindow, while WinCreateStdWindow has not yet returned them to OpenPlaylistWindow.
    window.PlaylistClient = client;
    window.PlaylistFrame = WinQueryWindow(client, QW_PARENT);
    window.DragRow = nullptr;
    window.ContextRow = nullptr;
    CreateContainer(client);
    // A result of 1 from WM_CREATE stops the creation, and OpenPlaylistWindow then gets no frame.
    if (window.PlaylistContainer == NULLHANDLE) return MRFROMLONG(1);
    LoadPlaylistMenus(client);
    // OpenEmpty carries OpenPlaylistWindow's parameter into WM_CREATE and is reset once used.
    if (!OpenEmpty) InsertSnapshotRows();
    OpenEmpty = false;
    SetupColumns();
    CNRINFO info;
    info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
    WinSendMsg(window.PlaylistContainer, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR));
    // Subclassed last, so the font and colour set in CreateContainer do not pass through
    // WatchPresParams. ContainerProc keeps the procedure that was replaced.
    window.ContainerProc = WinSubclassWindow(window.PlaylistContainer, WatchPresParams);
    return MRFROMLONG(0);
}

void OnSize(MPARAM newSize) {
    // The container covers the whole client, whose new width and height are the two halves of
    // newSize.
    WinSetWindowPos(ThePlaylistWindow.PlaylistContainer, HWND_TOP, 0, 0, SHORT1FROMMP(newSize), SHORT2FROMMP(newSize),
                    SWP_SIZE | SWP_MOVE | SWP_ZORDER);
}

// The place, size and split bar are kept unless the window is minimized.
void SavePlace() {
    const PlaylistWindow& window = ThePlaylistWindow;
    SWP frame;
    if (!WinQueryWindowPos(window.PlaylistFrame, &frame) || (frame.fl & SWP_MINIMIZE)) return;
    Settings& settings = *TheSettings;
    CNRINFO info;
    // When the query fails, the split bar saved earlier stays as it was.
    if (WinSendMsg(window.PlaylistContainer, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info)))
        settings.SplitBarX = info.xVertSplitbar;
    settings.PlaylistX = frame.x;
    settings.PlaylistY = frame.y;
    settings.PlaylistCx = frame.cx;
    settings.PlaylistCy = frame.cy;
}

void OnClose() {
    // The worker still fills rows, or the tag editor keeps its row: the window stays.
    if (RowsWaiting || !TagEditorLetsGo(nullptr)) return;
    // Asking needs the rows and saving needs the frame, so both come before the window is
    // destroyed. Destroying the frame takes the client with it, which leads to OnDestroy.
    AskWriteChangedTags();
    SavePlace();
    WinDestroyWindow(ThePlaylistWindow.PlaylistFrame);
}

// Takes everything down from the users of the rows to the rows, then the container and the menus.
// It also runs when the frame is destroyed without OnClose having agreed, so adding may still be
// under way here.
void OnDestroy() {
    PlaylistWindow& window = ThePlaylistWindow;
    // An editor still open (it kept its row while the player closes) goes before the rows.
    if (TheTagEditor.EditorWindow != NULLHANDLE)
        WinSendMsg(TheTagEditor.EditorWindow, WM_CLOSE, MPFROMLONG(1), nullptr);
    AbandonAdding();
    // Has to come while the container exists: the rows are found by asking it, and their texts are
    // freed separately from the records.
    RemoveAllRows();
    // A count of 0 removes every column description, and CMA_FREE releases their memory.
    WinSendMsg(window.PlaylistContainer, CM_REMOVEDETAILFIELDINFO, nullptr, MPFROM2SHORT(0, CMA_FREE));
    WinDestroyWindow(window.PlaylistContainer);
    WinDestroyWindow(window.RowMenu);
    WinDestroyWindow(window.EmptyMenu);
    // Resetting the state clears PlaylistClient, by which OpenPlaylistWindow, ClosePlaylistWindow
    // and RefreshTitle tell whether there is a window.
    window = PlaylistWindow{};
}

// What mp2 points to depends on the notice: a record for the context menu, a structure for the
// others handled here.
MRESULT OnContainerNotice(USHORT notice, MPARAM mp2) {
    PlaylistWindow& window = ThePlaylistWindow;
    switch (notice) {
    // Over empty space the record is null, and the menu for empty space opens.
    case CN_CONTEXTMENU: OpenPopupMenu(static_cast<PlaylistRow*>(PVOIDFROMMP(mp2))); return MRFROMLONG(0);
    case CN_ENTER: {
        const auto* enter = static_cast<const NOTIFYRECORDENTER*>(PVOIDFROMMP(mp2));
        // Enter or a double click on no row does nothing.
        if (!enter->pRecord) return MRFROMLONG(0);
        // Set before the command is sent, as the play command takes its row from the window state,
        // just as after a popup menu.
        window.ContextRow = reinterpret_cast<PlaylistRow*>(enter->pRecord);
        WinSendMsg(window.PlaylistClient, WM_COMMAND, MPFROMSHORT(CMD_LIST_PLAY_SONG), nullptr);
        return MRFROMLONG(0);
    }
    case CN_INITDRAG: DragRowOut(*static_cast<const CNRDRAGINIT*>(PVOIDFROMMP(mp2))); return MRFROMLONG(0);
    case CN_DRAGOVER: return RowDragOver();
    case CN_DROP: DropOnRows(*static_cast<const CNRDRAGINFO*>(PVOIDFROMMP(mp2))); return MRFROMLONG(0);
    case CN_REALLOCPSZ: return OnReallocCellText(*static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2)));
    case CN_ENDEDIT: OnCellEdited(*static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp2))); return MRFROMLONG(0);
    default: return MRFROMLONG(0);
    }
}

MRESULT PlaylistClientProc(HWND client, ULONG message, MPARAM mp1, MPARAM mp2) {
    switch (message) {
    case WM_CREATE: return OnCreate(client);
    // After the window's own work, destruction and sizing still go on to the default procedure
    // below.
    case WM_DESTROY: OnDestroy(); break;
    case WM_CLOSE: OnClose(); return MRFROMLONG(0);
    case WM_SIZE: OnSize(mp2); break;
    case WM_ERASEBACKGROUND:
    // For a key, TRUE reports it as handled, so one that reaches the client goes no further up to
    // the frame.
    case WM_CHAR: return MRFROMLONG(TRUE);
    case WM_COMMAND: OnPlaylistCommand(SHORT1FROMMP(mp1)); return MRFROMLONG(0);
    case WM_CONTROL:
        // The low half of mp1 is the control's id, the high half its notice code.
        if (SHORT1FROMMP(mp1) == kPlaylistContainerId) return OnContainerNotice(SHORT2FROMMP(mp1), mp2);
        return MRFROMLONG(0);
    case WM_MENUEND:
        // A loaded menu has the id FID_MENU. A submenu that closes reports its own id, and the
        // source marks stay while the main menu is open.
        if (SHORT1FROMMP(mp1) == FID_MENU) ClearSourceEmphasis();
        return MRFROMLONG(0);
    case PLM_INSERTLIST: OnInsertList(mp1); return MRFROMLONG(0);
    case PLM_REMOVEROW: OnRemoveRow(mp1); return MRFROMLONG(0);
    case PLM_SONGINFO: OnSongInfo(client, mp1, mp2); return MRFROMLONG(0);
    case PLM_REFRESHTITLE: RefreshTitle(); return MRFROMLONG(0);
    case PLM_ADDDONE: OnAddDone(mp1); return MRFROMLONG(0);
    default: break;
    }
    return WinDefWindowProc(client, message, mp1, mp2);
}

// At the saved place and size, brought onto the screen when that place lies off it.
void PlaceNewWindow(bool minimized) {
    const PlaylistWindow& window = ThePlaylistWindow;
    const Settings& settings = *TheSettings;
    const SIZEL size{settings.PlaylistCx, settings.PlaylistCy};
    const POINTL place = PmPlaceOnScreen({settings.PlaylistX, settings.PlaylistY}, size);
    // A minimized start does not activate the window; otherwise it becomes the active one.
    const ULONG shown = minimized ? SWP_MINIMIZE : SWP_ACTIVATE;
    WinSetWindowPos(window.PlaylistFrame, HWND_TOP, place.x, place.y, size.cx, size.cy,
                    SWP_SIZE | SWP_MOVE | SWP_ZORDER | SWP_SHOW | shown);
}

}  // namespace

bool RegisterPlaylistWindowClass(HAB anchor) {
    return WinRegisterClass(anchor, kPlaylistWindowClass, PlaylistClientProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 4);
}

void OpenPlaylistWindow(bool minimized, bool openEmpty) {
    PlaylistWindow& window = ThePlaylistWindow;
    if (window.PlaylistClient == NULLHANDLE) {
        // Set before the frame is created, because WM_CREATE arrives inside WinCreateStdWindow and
        // OnCreate reads it there.
        OpenEmpty = openEmpty;
        // The window keeps its own copy of the name and mark, so its list can go its own way until
        // RebuildPlaylist copies them back.
        window.ListName = HeapText::Copy(PlaylistFileName.View());
        window.ListModified = PlaylistModified;
        ULONG flags = kFrameFlags;
        HWND client = NULLHANDLE;
        const HWND frame =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kPlaylistWindowClass, "", 0, NULLHANDLE, kFrameId, &client);
        if (frame == NULLHANDLE) return;
        WinSetAccelTable(AnchorBlock, WinLoadAccelTable(AnchorBlock, NULLHANDLE, kPlaylistAcceleratorTable), frame);
        // The frame is created hidden and first shown here, at its final place, instead of jumping
        // there.
        PlaceNewWindow(minimized);
        // Needed after the snapshot rows are in: it replaces the empty title and sets RowCount for
        // the menus.
        RefreshTitle();
    } else {
        // The zeros are ignored, since neither SWP_MOVE nor SWP_SIZE is given. An existing window
        // keeps its rows, and both parameters have no effect.
        WinSetWindowPos(window.PlaylistFrame, HWND_TOP, 0, 0, 0, 0, SWP_RESTORE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
    }
    // The list takes the keys: arrows, selection and editing work at once.
    WinSetFocus(HWND_DESKTOP, window.PlaylistContainer);
}

void ClosePlaylistWindow() {
    // A reference, not a copy: when WM_CLOSE destroys the window, OnDestroy resets this state, and
    // the second test of PlaylistClient sees that nothing is left to destroy.
    const PlaylistWindow& window = ThePlaylistWindow;
    if (window.PlaylistClient == NULLHANDLE) return;
    WinSendMsg(window.PlaylistClient, WM_CLOSE, nullptr, nullptr);
    // At shutdown the window goes even when it asked to stay (songs still being added).
    if (window.PlaylistClient != NULLHANDLE) WinDestroyWindow(window.PlaylistFrame);
}

void RemoveAllRows() {
    // Only the texts are freed in the walk; the records stay in the list, so NextRow can still go
    // on from each. One message then removes them all, a count of 0 meaning every record.
    for (PlaylistRow* row = FirstRow(); row; row = NextRow(row)) FreeRowTexts(*row);
    WinSendMsg(ThePlaylistWindow.PlaylistContainer, CM_REMOVERECORD, nullptr, MPFROM2SHORT(0, CMA_FREE | CMA_INVALIDATE));
}

void TellTagEditorOfNeighbours() {
    if (TheTagEditor.EditorWindow != NULLHANDLE) WinSendMsg(TheTagEditor.EditorWindow, TEM_NEIGHBOURS, nullptr, nullptr);
}

bool TagEditorLetsGo(const PlaylistRow* row) {
    const TagEditorState& editor = TheTagEditor;
    // Without an editor, or with one that shows another row, there is nothing to ask. A null row
    // stands for whichever row the editor shows.
    if (editor.EditorWindow == NULLHANDLE || (row && editor.CurrentRow != row)) return true;
    // The editor answers WM_CLOSE with 1 when it refuses. The message is sent, so the answer is
    // known before the caller goes on.
    return LONGFROMMR(WinSendMsg(editor.EditorWindow, WM_CLOSE, nullptr, nullptr)) != 1;
}
