/*
 * Maps a type word to its source kind in two passes, first the word cut to six characters against
 * the table, then the uncut word against the AudioRiver spellings.
 */
#include "converter/source_type.h"

#include <array>
#include <utility>

namespace listmend {

namespace {

constexpr std::array<std::pair<std::string_view, SourceType>, 9> kKeywords{{
    {"WINAMP", SourceType::WinAmp},
    {"AUIDORIVER", SourceType::AudioRiver},
    {"HPFS", SourceType::OS2Listing},
    {"FAT", SourceType::DosListing},
    {"FAT32", SourceType::Fat32},
    {"NTFS", SourceType::Ntfs},
    {"EXT2FS", SourceType::Ext2fs},
    {"BETA2", SourceType::Beta2},
    {"4OS2", SourceType::FourOS2},
}};

// The keyword table's own spelling and the one the usage text suggests.
constexpr std::array<std::string_view, 2> kAudioRiverWords{"AUIDORIVER", "AUDIORIVER"};

}  // namespace

std::optional<SourceType> FindSourceType(std::string_view upperCaseWord) {
    const std::string_view cut = upperCaseWord.substr(0, kTypeWordLength);
    for (const auto& [keyword, type] : kKeywords) {
        // Equality, not a prefix test, so FAT32 does not match FAT, while WINAMP17 is cut to
        // WINAMP and matches.
        if (cut == keyword) {
            return type;
        }
    }
    // AUDIORIVER gets here because its cut form, AUDIOR, equals no keyword.
    for (const std::string_view word : kAudioRiverWords) {
        if (upperCaseWord == word) {
            return SourceType::AudioRiver;
        }
    }
    return std::nullopt;
}

}  // namespace listmend
