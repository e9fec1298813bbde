/*
 * Packs an argument list into one framed message, unpacks it again, and makes file paths absolute.
 * DecodeHandOver checks the header, the exact size and the NUL count before it copies anything, so
 * its loop needs no bounds checks. AbsoluteArguments has to run in the sending process, because
 * the message does not carry the sender's directory.
 */
#include "instance/handover_message.h"

#include <algorithm>
#include <cstring>

namespace engine::instance {

namespace {

constexpr char kMagic[4] = {'Z', 'T', 'U', 'N'};
constexpr std::uint32_t kVersion = 1;

// Low byte first whatever the host's own order: 300 becomes 2C 01 00 00.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Starts at the highest byte and shifts down to the lowest, so 2C 01 00 00 gives 300 again. The
// caller must make sure that four bytes exist at offset.
std::uint32_t WordAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
    }
    return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeHandOver(const std::vector<std::string>& arguments) {
    std::vector<std::uint8_t> payload;
    for (const std::string& argument : arguments) {
        // An argument cannot hold a NUL (it came from a C command line); cut at one if it does.
        const std::size_t length = std::min(argument.size(), std::strlen(argument.c_str()));
        payload.insert(payload.end(), argument.begin(), argument.begin() + static_cast<std::ptrdiff_t>(length));
        // An empty argument gets its NUL too, which keeps the number of NULs equal to the argument
        // count.
        payload.push_back(0);
    }
    std::vector<std::uint8_t> message(std::begin(kMagic), std::end(kMagic));
    PutWord(message, kVersion);
    PutWord(message, static_cast<std::uint32_t>(arguments.size()));
    // The length counts the NULs: "a" and "bc" make a payload of 5 bytes and a message of 21.
    PutWord(message, static_cast<std::uint32_t>(payload.size()));
    message.insert(message.end(), payload.begin(), payload.end());
    return message;
}

std::optional<std::vector<std::string>> DecodeHandOver(std::span<const std::uint8_t> bytes) {
    // The size is tested first, so the reads of the header stay inside the bytes.
    if (bytes.size() < kHeaderBytes || !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin()) ||
        WordAt(bytes, 4) != kVersion) {
        return std::nullopt;
    }
    const std::uint32_t count = WordAt(bytes, 8);
    const std::uint32_t length = WordAt(bytes, 12);
    // length is capped before it is added, so the sum cannot wrap even where size_t has 32 bits.
    // Demanding the exact size turns away both cut-off messages and trailing bytes.
    if (count > kMaxArguments || length > kMaxPayloadBytes || bytes.size() != kHeaderBytes + length) {
        return std::nullopt;
    }
    const auto payload = bytes.subspan(kHeaderBytes);
    // With one NUL for each argument and one at the very end, each find below is sure to hit. A
    // count of 0 passes only with an empty payload, since any other payload has to end in a NUL.
    if (static_cast<std::size_t>(std::count(payload.begin(), payload.end(), std::uint8_t{0})) != count ||
        (length > 0 && payload.back() != 0)) {
        return std::nullopt;
    }
    std::vector<std::string> arguments;
    arguments.reserve(count);
    auto start = payload.begin();
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto end = std::find(start, payload.end(), std::uint8_t{0});
        arguments.emplace_back(start, end);
        start = end + 1;
    }
    return arguments;
}

std::vector<std::string> AbsoluteArguments(std::vector<std::string> arguments, const std::string& directory) {
    const std::string prefix = directory.ends_with('/') ? directory : directory + '/';
    for (std::string& argument : arguments) {
        // In /home/u, song.mp3 becomes /home/u/song.mp3, while -play and /play stay as they are.
        // The test for empty comes first because front() needs a character.
        if (!argument.empty() && argument.front() != '-' && argument.front() != '/') {
            argument.insert(0, prefix);
        }
    }
    return arguments;
}

}  // namespace engine::instance
