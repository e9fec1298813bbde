// Playlist files (".mpl"): a header line "[playlist]", entry lines "File<n>=<path>" numbered
// from 1 in list order, and a count line "NumberOfEntries=<n>"; every line ends with CR LF.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/file_list.h"
#include "text/text.h"

// A line is read up to the platform's longest path; the rest of a longer line is dropped.
inline constexpr std::size_t kLongestPlaylistLine = 4096;

// What reading a playlist file gave: the accepted entries in file order (an entry without a
// name is kept as a null name, for the caller to skip), and the messages for the user about
// what was wrong with the file, in the order they were found.
struct PlaylistReading {
    FileList Names;
    std::vector<HeapText> Problems;
};

// Reads the lines of a playlist file. The header must be the whole first line, in any case.
// An entry key (up to its first "=") is taken in any case and must number the entries 1, 2,
// 3...; other numbers and other keys are ignored. A count line that disagrees with the entries
// so far is reported and reading goes on; an empty line or a line without "=" ends reading
// and is reported. fileName names the file in the messages.
PlaylistReading ReadPlaylistText(std::string_view file, TextRef fileName);

// The same for the file of that name; a file that cannot be opened is reported.
PlaylistReading ReadPlaylistFile(TextRef fileName);

// The file's bytes for the paths in order, each copied byte for byte.
std::string PlaylistFileBytes(std::span<const std::string_view> paths);

// Writes the file without ever leaving a half-written one: the old file stays as it was unless
// every line reached the disk. False when it could not be written.
bool WritePlaylistFile(TextRef fileName, std::span<const std::string_view> paths);
