// The message a second start sends to the running player: its arguments, in a small framed form.
//   "ZTUN", version (u32), argument count (u32), payload length (u32), then the arguments,
//   each ended by a NUL; integers little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::instance {

constexpr std::size_t kHeaderBytes = 16;
constexpr std::size_t kMaxPayloadBytes = 1 << 20;
constexpr std::uint32_t kMaxArguments = 16384;

std::vector<std::uint8_t> EncodeHandOver(const std::vector<std::string>& arguments);

// The arguments, or nothing when the bytes are not exactly one well-formed message.
std::optional<std::vector<std::string>> DecodeHandOver(std::span<const std::uint8_t> bytes);

// Makes file arguments absolute against the directory; keywords ("-..." or "/...") stay as they are.
std::vector<std::string> AbsoluteArguments(std::vector<std::string> arguments, const std::string& directory);

}  // namespace engine::instance
