/*
 * Describes the container's columns in one table and derives from it what the container is given,
 * which column a FIELDINFO is and which text of a row a cell shows. SetupColumns needs an existing
 * container and must run before columns can be looked up or toggled. While rows wait to be filled,
 * ToggleTagColumns keeps the tag columns locked. WatchPresParams sits in front of the container's
 * own procedure and copies font and background changes into the settings.
 */
#include "playlist_window/columns.h"

#include <array>
#include <cstring>

#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "settings/settings.h"

namespace {

constexpr ULONG kTextColumn = CFA_LEFT | CFA_STRING | CFA_SEPARATOR | CFA_HORZSEPARATOR;
constexpr ULONG kNumberColumn = CFA_RIGHT | CFA_STRING | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_FIREADONLY;
constexpr ULONG kTitleFlags = CFA_CENTER | CFA_STRING | CFA_FITITLEREADONLY;
// WinQueryPresParam's buffer for the font name.
constexpr ULONG kFontBufferSize = 250;

// The member pointer serves twice: for the offset the container reads from and for the text CellOf
// returns. An entry's position must equal its PlaylistColumn value, because ColumnOf and CellOf
// convert between the two by index.
struct ColumnDescription {
    const char* title;
    HeapText PlaylistRow::*field;
    ULONG flags;
};

// In column order; the titles name the columns.
constexpr std::array<ColumnDescription, 9> kColumns{{
    {"Filename", &PlaylistRow::FileNameText, CFA_LEFT | CFA_STRING | CFA_HORZSEPARATOR | CFA_FIREADONLY},
    {"Time", &PlaylistRow::TimeText, kNumberColumn},
    {"Bitrate", &PlaylistRow::BitrateText, kNumberColumn},
    {"Title", &PlaylistRow::Title, kTextColumn},
    {"Artist", &PlaylistRow::Artist, kTextColumn},
    {"Album", &PlaylistRow::Album, kTextColumn},
    {"Year", &PlaylistRow::Year, kTextColumn},
    {"Genre", &PlaylistRow::GenreText, kTextColumn},
    {"Comment", &PlaylistRow::Comment, CFA_LEFT | CFA_STRING | CFA_HORZSEPARATOR},
}};

HWND Container() {
    return ThePlaylistWindow.PlaylistContainer;
}

}  // namespace

void SetupColumns() {
    auto* field = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(Container(), CM_ALLOCDETAILFIELDINFO, MPFROMLONG(kColumns.size()), nullptr)));
    if (!field) return;
    const PFIELDINFO first = field;
    for (const ColumnDescription& column : kColumns) {
        field->flData = column.flags;
        field->flTitle = kTitleFlags;
        field->pTitleData = const_cast<char*>(column.title);
        field->offStruct = RowFieldOffset(column.field);
        field = field->pNextFieldInfo;
    }
    FIELDINFOINSERT insert;
    insert.pFieldInfoOrder = reinterpret_cast<PFIELDINFO>(CMA_FIRST);
    insert.fInvalidateFieldInfo = TRUE;
    insert.cFieldInfoInsert = kColumns.size();
    WinSendMsg(Container(), CM_INSERTDETAILFIELDINFO, MPFROMP(first), MPFROMP(&insert));

    CNRINFO info;
    // The last column left of the split bar is the first one, so the file name stays in view while
    // the others scroll.
    info.pFieldInfoLast = first;
    info.xVertSplitbar = TheSettings->SplitBarX;
    WinSendMsg(Container(), CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_PFIELDINFOLAST | CMA_XVERTSPLITBAR));
}

std::optional<PlaylistColumn> ColumnOf(const FIELDINFO* field) {
    if (!field || !field->pTitleData) return std::nullopt;
    // The title "Year" matches entry 6, which is PlaylistColumn::Year.
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        if (std::strcmp(static_cast<const char*>(field->pTitleData), kColumns[i].title) == 0)
            return static_cast<PlaylistColumn>(i);
    }
    return std::nullopt;
}

HeapText& CellOf(PlaylistRow& row, PlaylistColumn column) {
    return row.*kColumns[static_cast<std::size_t>(column)].field;
}

// Flips the read-only bit of the columns from Title (3) to Comment (8), so calls must come in
// pairs: one when the first row starts waiting, one when adding is done. An extra call would leave
// the columns locked when they should be editable, or the reverse.
void ToggleTagColumns() {
    const HWND container = Container();
    auto* field = static_cast<PFIELDINFO>(
        PVOIDFROMMR(WinSendMsg(container, CM_QUERYDETAILFIELDINFO, nullptr, MPFROMSHORT(CMA_FIRST))));
    for (int column = 0; field && reinterpret_cast<std::intptr_t>(field) != -1; ++column) {
        if (column >= static_cast<int>(PlaylistColumn::Title)) field->flData ^= CFA_FIREADONLY;
        field = static_cast<PFIELDINFO>(
            PVOIDFROMMR(WinSendMsg(container, CM_QUERYDETAILFIELDINFO, MPFROMP(field), MPFROMSHORT(CMA_NEXT))));
    }
    // The container shows changed column data only after this message.
    WinSendMsg(container, CM_INVALIDATEDETAILFIELDINFO, nullptr, nullptr);
}

MRESULT WatchPresParams(HWND window, ULONG message, MPARAM mp1, MPARAM mp2) {
    if (message == WM_PRESPARAMCHANGED) {
        Settings& settings = *TheSettings;
        const ULONG which = LONGFROMMP(mp1);
        if (which == PP_FONTNAMESIZE) {
            char font[kFontBufferSize] = {};
            ULONG found = 0;
            // QPF_NOINHERIT limits the query to what is set on the container itself, so an owner's
            // font is not stored.
            if (WinQueryPresParam(window, PP_FONTNAMESIZE, 0, &found, sizeof font, font, QPF_NOINHERIT) > 0)
                settings.PlaylistFont = HeapText::Copy(font);
        } else if (which == PP_BACKGROUNDCOLOR) {
            std::uint32_t color = 0;
            ULONG found = 0;
            if (WinQueryPresParam(window, PP_BACKGROUNDCOLOR, 0, &found, sizeof color, &color, QPF_NOINHERIT) ==
                sizeof color)
                settings.PlaylistColor = color;
        }
    }
    // Passed on in every case: the container still has to apply the change itself.
    return ThePlaylistWindow.ContainerProc(window, message, mp1, mp2);
}
