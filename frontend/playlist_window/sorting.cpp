/*
 * Sorts the container's rows by the column that a menu command names. SortRows copies the menu's
 * descending mark into SortDescending, then hands CompareRows and the command to the container,
 * which calls back for pairs of rows. Time and bit rate are parsed back from the cell texts and
 * compared as numbers, the other columns as bytes.
 */
#include "playlist_window/sorting.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "host/resource_ids.h"
#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "pm/menu.h"
#include "playlist_window/menus.h"
#include "playlist_window/playlist_window.h"

namespace {

// The number at the start of a text, when it begins with a digit.
std::optional<int> NumberAt(std::string_view text, std::size_t& at) {
    // On success at moves behind the digits, which lets SecondsShown go on from there; on failure,
    // also when the number overflows an int, it stays put.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    at = static_cast<std::size_t>(end - text.data());
    return value;
}

// What a Time cell shows in seconds ("03:05", "125:00"), or nothing ("n/a").
std::optional<int> SecondsShown(std::string_view time) {
    // "03:05" gives 3 and stops at the colon, then 5: 3 * 60 + 5 = 185 seconds.
    std::size_t at = 0;
    const std::optional<int> minutes = NumberAt(time, at);
    if (!minutes || at >= time.size() || time[at] != ':') return std::nullopt;
    ++at;
    const std::optional<int> seconds = NumberAt(time, at);
    if (!seconds) return std::nullopt;
    return *minutes * 60 + *seconds;
}

// What a Bitrate cell shows in kbit/s ("128 kb/s"), or nothing ("n/a").
std::optional<int> KbitsShown(std::string_view bitrate) {
    std::size_t at = 0;
    return NumberAt(bitrate, at);
}

int CompareBytes(std::string_view a, std::string_view b) {
    for (std::size_t i = 0;; ++i) {
        // A text that has ended counts as 0, so a prefix goes first: "Ab" against "Abc" gives 0 -
        // 99. When both end together the result is 0 and the loop stops.
        const int ca = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        const int cb = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        if (ca != cb || ca == 0) return ca - cb;
    }
}

int Reversed(int order) {
    return SortDescending ? -order : order;
}

// Numbers in the asked direction; cells without one after all others, in either direction.
int CompareNumbers(std::optional<int> a, std::optional<int> b) {
    // A lone number gives -1 or 1 and two missing ones 0. Reversed is left out here, which keeps
    // "n/a" rows at the end when descending.
    if (!a || !b) return (a ? -1 : 0) + (b ? 1 : 0);
    return Reversed((*a > *b) - (*a < *b));
}

SHORT Sign(int order) {
    return static_cast<SHORT>((order > 0) - (order < 0));
}

}  // namespace

SHORT CompareRows(PRECORDCORE record1, PRECORDCORE record2, PVOID key) {
    const auto& row1 = *reinterpret_cast<const PlaylistRow*>(record1);
    const auto& row2 = *reinterpret_cast<const PlaylistRow*>(record2);
    // The text columns differ just in the member compared, so the switch picks a member pointer
    // and they share the comparison at the end.
    const HeapText PlaylistRow::*field = nullptr;
    switch (*static_cast<const USHORT*>(key)) {
    case CMD_LIST_SORT_BY_TIME: return Sign(CompareNumbers(SecondsShown(row1.TimeText.View()), SecondsShown(row2.TimeText.View())));
    case CMD_LIST_SORT_BY_BIT_RATE:
        return Sign(CompareNumbers(KbitsShown(row1.BitrateText.View()), KbitsShown(row2.BitrateText.View())));
    case CMD_LIST_SORT_BY_FILE_NAME: field = &PlaylistRow::FileNameText; break;
    case CMD_LIST_SORT_BY_TITLE: field = &PlaylistRow::Title; break;
    case CMD_LIST_SORT_BY_ARTIST: field = &PlaylistRow::Artist; break;
    case CMD_LIST_SORT_BY_ALBUM: field = &PlaylistRow::Album; break;
    case CMD_LIST_SORT_BY_YEAR: field = &PlaylistRow::Year; break;
    case CMD_LIST_SORT_BY_GENRE: field = &PlaylistRow::GenreText; break;
    case CMD_LIST_SORT_BY_COMMENT: field = &PlaylistRow::Comment; break;
    // For an unknown command all rows count as equal.
    default: return 0;
    }
    return Sign(Reversed(CompareBytes((row1.*field).View(), (row2.*field).View())));
}

void SortRows(USHORT command) {
    const PlaylistWindow& window = ThePlaylistWindow;
    // Set before the sort message, because CompareRows reads it while the container sorts.
    SortDescending = ItemHas(window.RowMenu, CMD_LIST_SORT_DESCENDING, MIA_CHECKED);
    USHORT key = command;
    // The address of a local is enough for the key: the message is sent, not posted, so sorting is
    // over when the call returns.
    WinSendMsg(window.PlaylistContainer, CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(&CompareRows)), MPFROMP(&key));
    TellTagEditorOfNeighbours();
}

void ToggleSortDescending() {
    const PlaylistWindow& window = ThePlaylistWindow;
    // Both copies carry the mark, so it looks the same whether the menu opens on a row or on empty
    // space.
    for (const HWND menu : {window.RowMenu, window.EmptyMenu})
        SetItem(menu, CMD_LIST_SORT_DESCENDING, MIA_CHECKED, !ItemHas(menu, CMD_LIST_SORT_DESCENDING, MIA_CHECKED));
}
