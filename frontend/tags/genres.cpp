/*
 * Fills the genre table from a text file and finds a number by its name. LoadGenres tries the
 * directories in order and gives the first readable file to ReadGenreLines, which applies it line
 * by line. GenreNumberOf searches that same table, so it finds names only after a load.
 */
#include "tags/genres.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/config_directory.h"
#include "core/directories.h"
#include "core/text_lines.h"

GenreNames GenreTable;

namespace {

constexpr std::string_view kGenreFileName = "Genres.txt";
constexpr std::string_view kInstalledDataDirectory = "../share/zephtun/";  // from the player's bin/
constexpr std::size_t kLongestLine = 255;

void ApplyGenreLine(std::string_view rawLine, GenreNames& names) {
    const HeapText line = TextTrim(rawLine, TrimBoth);
    if (TextLength(line) == 0) return;
    const std::int32_t number = ShortToInt(TextToShort(TextWord(1, line)));
    // Checked before the number is used as an index: a line starting with 300 is skipped, as the
    // table ends at 255.
    if (number < 0 || number >= static_cast<std::int32_t>(kGenreCount)) return;
    // Exactly one blank separates number and name; further blanks belong to the name.
    names[static_cast<std::size_t>(number)] = TextSub(line, TextAfterWord(1, line), -1);
}

}  // namespace

void ReadGenreLines(std::string_view file, GenreNames& names) {
    ForEachLine(file, kLongestLine, [&names](std::string_view line) {
        ApplyGenreLine(line, names);
        return true;
    });
}

bool LoadGenres() {
    // The user's own file wins; without a known program directory the bare name is tried.
    std::vector<std::string> directories = {std::string(ConfigDirectory().View()),
                                            std::string(ProgramDirectory.View())};
    // At this point back() is the program directory, so "/opt/bin/" gives
    // "/opt/bin/../share/zephtun/". The parts are joined without a separator, so a directory must
    // end in its own slash.
    if (!ProgramDirectory.IsNull()) directories.push_back(directories.back() + std::string(kInstalledDataDirectory));
    for (const std::string& directory : directories) {
        // The first file that can be read ends the search, whatever its lines hold; files are not
        // merged.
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
        // Numbers without a name are passed over, otherwise an empty name could match one of them.
        if (!known.View().empty() && TextSame(name, known, false)) return number;
    }
    return kNoGenre;
}
