#include "playlist_window/title.h"

#include <charconv>
#include <cstdio>

#include "playlist/playlist_row.h"
#include "playlist/playlist_window_state.h"
#include "playlist_window/playlist_window.h"
#include "playlist_window/rows.h"

namespace {

std::string TwoDigits(std::int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

const char* ModifiedSuffix(bool list, bool tags) {
    if (list && tags) return " (tags & list modified)";
    if (list) return " (list modified)";
    if (tags) return " (tags modified)";
    return "";
}

// The number a time text's part holds; 0 when it holds anything but digits (as ShortToInt
// reads it). Read directly: the title refresh reads every row's time.
std::int32_t LeadingNumber(std::string_view digits) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

}  // namespace

std::string PlaylistTitleText(const PlaylistTitleFacts& facts) {
    std::string time = "(";
    if (facts.Hours != 0) time += TwoDigits(facts.Hours) + ":";
    time += TwoDigits(facts.Minutes) + ":" + TwoDigits(facts.Seconds) + ")";
    std::string count = "empty playlist";
    if (facts.Count == 1) count = "1 song in playlist " + time;
    if (facts.Count > 1) count = std::to_string(facts.Count) + " songs in playlist " + time;
    return "Playlist: \"" + std::string(facts.ListName) + "\"" + ModifiedSuffix(facts.ListModified, facts.TagsModified) +
           " - " + count;
}

void AddTimeText(std::string_view timeText, PlaylistTitleFacts& total) {
    const std::size_t colon = timeText.find(':');
    if (colon == std::string_view::npos) return;
    total.Minutes += LeadingNumber(timeText.substr(0, colon));
    total.Seconds += LeadingNumber(timeText.substr(colon + 1, 2));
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
        AddTimeText(row->TimeText.View(), facts);
        if (!facts.TagsModified && RowTagsModified(*row)) facts.TagsModified = true;
    }
    window.TagsModified = facts.TagsModified;
    RowCount = facts.Count;
    WinSetWindowText(window.PlaylistFrame, PlaylistTitleText(facts).c_str());
}
