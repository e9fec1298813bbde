#pragma once
// Writes the player's playlist format: "[PLAYLIST]", numbered "File<n>=" entry lines and the
// closing "NumberOfEntries=" line. Each line is built in a short string, so it is cut at 255
// bytes, and ends with CR LF. Entry texts are copied byte for byte.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <streambuf>
#include <string_view>

#include "converter/line_reader.h"

namespace listmend {

class PlaylistWriter {
public:
    explicit PlaylistWriter(std::streambuf& destination) : destination_(destination) {}

    void WriteHeader();

    // Writes "File" + number + "=" + the text parts one after the other, and returns the line
    // as written (cut, without its line end).
    std::string_view WriteEntry(std::int64_t number, std::initializer_list<std::string_view> textParts);

    void WriteEntryCount(std::int64_t count);

private:
    void Append(std::string_view text);
    void Append(std::int64_t number);
    void EndLine();

    std::streambuf& destination_;
    std::array<char, kMaxLineLength + 2> line_{};
    std::size_t length_ = 0;
};

}  // namespace listmend
