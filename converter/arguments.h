#pragma once
// Reads listmend's command line: [-t[:]TYPE] SOURCE DEST.

#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "converter/source_type.h"

namespace listmend {

struct UsageRequest {
    bool operator==(const UsageRequest&) const = default;
};

struct UnknownType {
    std::string word;  // upper-cased and cut as it was compared
    bool operator==(const UnknownType&) const = default;
};

struct ConversionJob {
    SourceType type = SourceType::WinAmp;
    std::string source;
    std::string destination;
    bool operator==(const ConversionJob&) const = default;
};

using CommandLine = std::variant<UsageRequest, UnknownType, ConversionJob>;

// arguments: the command-line arguments without the program name, as the shell passed them.
CommandLine ParseArguments(std::span<const std::string_view> arguments);

}  // namespace listmend
