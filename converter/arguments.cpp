/*
 * Sorts the argument list into a usage request, an unknown type word or a conversion job, checking
 * the argument count and the destination before the type word.
 */
#include "converter/arguments.h"

#include <algorithm>

namespace listmend {

namespace {

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return upper;
}

}  // namespace

CommandLine ParseArguments(std::span<const std::string_view> arguments) {
    if (arguments.size() < 2 || arguments.size() > 3 || arguments[0] == "/?") {
        return UsageRequest{};
    }
    const std::string first = AsciiUpper(arguments[0]);
    // Tested on the upper-cased copy, so -t and -T both count; the file names below come from the
    // original arguments and keep their case.
    const bool typed = first.starts_with("-T");
    // Without a destination (a type and one file, or an empty name) there is nothing to convert into.
    const std::size_t destination = typed ? 2 : 1;
    if (destination >= arguments.size() || arguments[destination].empty()) {
        return UsageRequest{};
    }
    if (!typed) {
        return ConversionJob{SourceType::WinAmp, std::string(arguments[0]), std::string(arguments[1])};
    }
    // The colon is optional: "-t:hpfs" and "-thpfs" both give HPFS, from index 3 and 2. A bare
    // "-t" leaves an empty word, which matches no keyword.
    const std::size_t wordStart = first.size() > 2 && first[2] == ':' ? 3 : 2;
    const std::string_view word = std::string_view(first).substr(wordStart);
    const std::optional<SourceType> type = FindSourceType(word);
    if (!type) {
        return UnknownType{std::string(word.substr(0, kTypeWordLength))};
    }
    return ConversionJob{*type, std::string(arguments[1]), std::string(arguments[2])};
}

}  // namespace listmend
