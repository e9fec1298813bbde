/*
 * Finds out what a name stands for by trying it: first as a song, then by its first line as a
 * playlist, and as a folder only when it cannot be opened as a file.
 */
#include "playlist/identify_file.h"

#include <array>
#include <optional>
#include <string_view>

#include "pm/dos.h"
#include "tags/read_song_info.h"

namespace {

constexpr std::size_t kLongestLine = 255;

// The first line of a text file (at most 255 characters); nothing when it cannot be opened
// or read.
std::optional<HeapText> FirstLineOf(const HeapText& name) {
    HFILE file = NULLHANDLE;
    ULONG action = 0;
    if (DosOpen(name.CStr(), &file, &action, OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE) != NO_ERROR) {
        return std::nullopt;
    }
    std::array<char, kLongestLine> buffer{};
    ULONG read = 0;
    const APIRET result = DosRead(file, buffer.data(), static_cast<ULONG>(buffer.size()), &read);
    DosClose(file);
    // A file that opens but cannot be read still gives a value, one without text, so IdentifyFile
    // does not go on to test it as a folder.
    if (result != NO_ERROR) return HeapText();
    // Only the bytes read count: "[playlist]" followed by CR LF and more gives "[playlist]", and a
    // text without a line end is kept whole.
    std::string_view line(buffer.data(), read);
    // A line ends at CR (or a lone LF); Ctrl-Z ends the file.
    line = line.substr(0, line.find_first_of("\r\n\x1A"));
    return HeapText::Copy(line);
}

}  // namespace

IdentifiedFile IdentifyFile(const HeapText& name, bool wantInfo) {
    IdentifiedFile identified;
    auto info = std::make_unique<SongInfo>();
    if (ReadSongInfo(name, *info, wantInfo)) {
        identified.Kind = FileSong;
        if (wantInfo) identified.Info = std::move(info);
        return identified;
    }
    const std::optional<HeapText> firstLine = FirstLineOf(name);
    // DosOpen does not open a directory, so a path that exists but gave no line is taken for a
    // folder.
    if (!firstLine) {
        identified.Kind = PathExists(name) ? FileFolder : FileUnusable;
    } else if (TextSame(*firstLine, "[playlist]", false)) {
        identified.Kind = FilePlaylist;
    }
    return identified;
}

bool PathExists(TextRef name) {
    std::string_view path = name.View();
    if (path.empty()) return false;
    // One closing separator is dropped for the query, "/music/" becoming "/music"; a lone "/"
    // stays.
    if (path.size() > 1 && (path.ends_with('/') || path.ends_with('\\'))) path.remove_suffix(1);
    const HeapText copy = HeapText::Copy(path);
    FILESTATUS3 status;
    return DosQueryPathInfo(copy.CStr(), FIL_STANDARD, &status, sizeof status) == NO_ERROR;
}
