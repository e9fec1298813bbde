#pragma once
// The kinds of source listmend knows by their type keyword.

#include <cstddef>
#include <optional>
#include <string_view>

namespace listmend {

enum class SourceType {
    WinAmp,
    AudioRiver,
    OS2Listing,  // "HPFS"
    DosListing,  // "FAT"
    Fat32,
    Ntfs,
    Ext2fs,
    Beta2,
    FourOS2,
};

// Only this many characters of a type word take part in the keyword comparison.
inline constexpr std::size_t kTypeWordLength = 6;

// Finds the type of an upper-cased type word: its first kTypeWordLength characters are
// compared with the keywords; when they match none, the whole word is compared with the
// spellings of the AudioRiver keyword, which is longer than that.
std::optional<SourceType> FindSourceType(std::string_view upperCaseWord);

}  // namespace listmend
