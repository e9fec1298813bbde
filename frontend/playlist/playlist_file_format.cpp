/*
 * Reads playlist text into names and messages, and turns paths back into such text. Reading goes
 * line by line: the first line has to match the header, and only then is an entry reader created,
 * which takes the later lines and appends to the shared result. A line that is refused ends the
 * reading, but the entries accepted before it stay in the result. Writing builds the whole text in
 * memory before the file is replaced.
 */
#include "playlist/playlist_file_format.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/text_lines.h"
#include "settings/settings_file.h"

namespace {

constexpr std::string_view kHeader = "[playlist]";
constexpr std::string_view kEntryKey = "file";
constexpr std::string_view kCountKey = "NumberOfEntries=";
constexpr std::string_view kLineEnd = "\r\n";

HeapText Message(std::string_view text, TextRef fileName) { return TextJoin({text, fileName}); }

// Reads the entry lines behind the header, one at a time.
class EntryReader {
public:
    EntryReader(PlaylistReading& reading, TextRef fileName) : reading_(reading), fileName_(fileName) {}

    // False when reading ends at this line.
    bool Take(std::string_view line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            reading_.Problems.push_back(Message("Could not recognize the fileformat of ", fileName_));
            return false;
        }
        // The key keeps its "=" and ends at the first one, so "File2=a=b" gives the key "File2="
        // and the value "a=b".
        const std::string_view key = line.substr(0, equals + 1);
        const std::string_view value = line.substr(equals + 1);
        if (IsNextEntryKey(key)) {
            // A text ends at a NUL byte: a value that is empty up to there names nothing.
            HeapText name = HeapText::Copy(value);
            reading_.Names.push_back(name.View().empty() ? HeapText() : std::move(name));
            // An entry without a name counts too: after an empty "File2=" the reader expects
            // "File3=".
            ++accepted_;
        } else if (TextSame(key, kCountKey, false) &&
                   ShortToInt(TextToShort(value)) != static_cast<std::int32_t>(accepted_)) {
            // Only the entries above this line are counted, so a count of 3 placed before three
            // entries is reported, yet those entries are still read.
            reading_.Problems.push_back(HeapText::Copy("Playlist might be corrupt"));
        }
        return true;
    }

private:
    // "file" + the next entry's number + "=", in any case.
    bool IsNextEntryKey(std::string_view key) const {
        // A key too long for a ShortText is refused first, so that no shortened key is compared.
        if (key.size() > ShortText::kCapacity) return false;
        // After two accepted entries only "file3=" matches; "File03=" or a second "File2=" differs
        // as text and is passed over without a message.
        const std::string expected = std::string(kEntryKey) + std::to_string(accepted_ + 1) + "=";
        return ShortLower(ShortText(key)).View() == expected;
    }

    PlaylistReading& reading_;
    TextRef fileName_;
    std::size_t accepted_ = 0;
};

}  // namespace

PlaylistReading ReadPlaylistText(std::string_view file, TextRef fileName) {
    PlaylistReading reading;
    // Empty until the header has matched, which is how the line handler tells the first line from
    // the later ones.
    std::optional<EntryReader> entries;
    bool headerSeen = false;
    ForEachLine(file, kLongestPlaylistLine, [&](std::string_view line) {
        if (entries) return entries->Take(line);
        headerSeen = TextSame(line, kHeader, false);
        if (headerSeen) entries.emplace(reading, fileName);
        return headerSeen;
    });
    // Reported after the loop, so that a text that yields no line at all gets the message too.
    if (!headerSeen) reading.Problems.push_back(Message("Could not recognize the fileformat of ", fileName));
    return reading;
}

PlaylistReading ReadPlaylistFile(TextRef fileName) {
    const std::optional<std::string> file = ReadWholeFile(std::string(fileName.View()));
    if (!file) {
        PlaylistReading reading;
        reading.Problems.push_back(Message("Could not open playlist ", fileName));
        return reading;
    }
    return ReadPlaylistText(*file, fileName);
}

std::string PlaylistFileBytes(std::span<const std::string_view> paths) {
    std::string bytes = std::string(kHeader) + std::string(kLineEnd);
    std::size_t number = 0;
    for (const std::string_view path : paths) {
        bytes += "File" + std::to_string(++number) + "=";
        bytes += path;
        bytes += kLineEnd;
    }
    // The number has reached the count of paths here; an empty list gives the header and
    // "NumberOfEntries=0".
    bytes += std::string(kCountKey) + std::to_string(number) + std::string(kLineEnd);
    return bytes;
}

bool WritePlaylistFile(TextRef fileName, std::span<const std::string_view> paths) {
    const std::string bytes = PlaylistFileBytes(paths);
    return ReplaceFileSafely(std::string(fileName.View()),
                             std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}
