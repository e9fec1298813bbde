#include "tags/genres.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "core/config_directory.h"
#include "core/directories.h"

GenreNames GenreTable;

namespace {

constexpr std::string_view kGenreFileName = "Genres.txt";
constexpr std::string_view kInstalledDataDirectory = "../share/zephtun/";  // from the player's bin/
constexpr char kEndOfFile = '\x1A';  // Ctrl-Z
constexpr std::size_t kLongestLine = 255;

// Calls lineHandler for each line: a line ends at CR (an LF right behind it is skipped) or at
// a lone LF, as Linux editors write; Ctrl-Z ends the file; a line keeps 255 characters at most.
template <typename LineHandler>
void ForEachLine(std::string_view file, LineHandler lineHandler) {
    file = file.substr(0, file.find(kEndOfFile));
    while (!file.empty()) {
        const std::size_t end = file.find_first_of("\r\n");
        lineHandler(file.substr(0, std::min(end, kLongestLine)));
        if (end == std::string_view::npos) break;
        const bool crlf = file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n';
        file.remove_prefix(end + (crlf ? 2 : 1));
    }
}

void ApplyGenreLine(std::string_view rawLine, GenreNames& names) {
    const HeapText line = TextTrim(rawLine, TrimBoth);
    if (TextLength(line) == 0) return;
    const std::int32_t number = ShortToInt(TextToShort(TextWord(1, line)));
    if (number < 0 || number >= static_cast<std::int32_t>(kGenreCount)) return;
    // Exactly one blank separates number and name; further blanks belong to the name.
    names[static_cast<std::size_t>(number)] = TextSub(line, TextAfterWord(1, line), -1);
}

std::optional<std::string> ReadWholeFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

void ReadGenreLines(std::string_view file, GenreNames& names) {
    ForEachLine(file, [&names](std::string_view line) { ApplyGenreLine(line, names); });
}

bool LoadGenres() {
    // The user's own file wins; without a known program directory the bare name is tried.
    std::vector<std::string> directories = {std::string(ConfigDirectory().View()),
                                            std::string(ProgramDirectory.View())};
    if (!ProgramDirectory.IsNull()) directories.push_back(directories.back() + std::string(kInstalledDataDirectory));
    for (const std::string& directory : directories) {
        if (const std::optional<std::string> file = ReadWholeFile(directory + std::string(kGenreFileName))) {
            ReadGenreLines(*file, GenreTable);
            return true;
        }
    }
    return false;
}

void FreeGenres() {
    for (HeapText& name : GenreTable) TextFree(name);
}

std::int32_t GenreNumberOf(TextRef name) {
    constexpr std::int32_t kNoGenre = 255;
    for (std::int32_t number = 0; number < kNoGenre; ++number) {
        const HeapText& known = GenreTable[static_cast<std::size_t>(number)];
        if (!known.View().empty() && TextSame(name, known, false)) return number;
    }
    return kNoGenre;
}
