/*
 * Builds the window title and recounts what it shows. RefreshTitle walks the rows once, adding up
 * songs and play time, and leaves RowCount and TagsModified behind for the menus, so it has to run
 * after rows or their tags change.
 */
#include "playlist_window/title.h"

#include <cstdio>

#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"

namespace {

std::string TwoDigits(std::int32_t n) {
    char text[16];
    // At least two digits: 5 becomes "05", 125 stays "125".
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

const char* ModifiedSuffix(bool list, bool tags) {
    if (list && tags) return " (tags & list modified)";
    if (list) return " (list modified)";
    if (tags) return " (tags modified)";
    return "";
}

}  // namespace

std::string PlaylistTitleText(const PlaylistTitleFacts& facts) {
    std::string time = "(";
    // Hours appear from one hour on: "(47:10)", but "(01:02:05)".
    if (facts.Hours != 0) time += TwoDigits(facts.Hours) + ":";
    time += TwoDigits(facts.Minutes) + ":" + TwoDigits(facts.Seconds) + ")";
    std::string count = "empty playlist";
    if (facts.Count == 1) count = "1 song in playlist " + time;
    if (facts.Count > 1) count = std::to_string(facts.Count) + " songs in playlist " + time;
    return "Playlist: \"" + std::string(facts.ListName) + "\"" + ModifiedSuffix(facts.ListModified, facts.TagsModified) +
           " - " + count;
}

void AddPlayTime(std::int32_t seconds, PlaylistTitleFacts& total) {
    // Adding 75 seconds to 59:50 gives 60 minutes and 65 seconds, then 61 and 5, and finally 1
    // hour, 1 minute, 5 seconds.
    total.Minutes += seconds / 60;
    total.Seconds += seconds % 60;
    total.Minutes += total.Seconds / 60;
    total.Seconds %= 60;
    total.Hours += total.Minutes / 60;
    total.Minutes %= 60;
}

void RefreshTitle() {
    PlaylistWindow& window = ThePlaylistWindow;
    if (window.PlaylistClient == NULLHANDLE) return;
    PlaylistTitleFacts facts;
    facts.ListName = window.ListName.View();
    facts.ListModified = window.ListModified;
    for (const PlaylistRow* row = FirstRow(); row; row = NextRow(row)) {
        ++facts.Count;
        if (row->Info) AddPlayTime(row->Info->Seconds, facts);
        // Once one modified row is found, the others are not checked.
        if (!facts.TagsModified && RowTagsModified(*row)) facts.TagsModified = true;
    }
    window.TagsModified = facts.TagsModified;
    RowCount = facts.Count;
    WinSetWindowText(window.PlaylistFrame, PlaylistTitleText(facts).c_str());
}
