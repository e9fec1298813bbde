/*
 * Assembles each output line in a fixed array through Append and hands it to the destination in
 * one piece from EndLine, which also resets the length for the next line.
 */
#include "converter/playlist_writer.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace listmend {

void PlaylistWriter::WriteHeader() {
    Append("[PLAYLIST]");
    EndLine();
}

std::string_view PlaylistWriter::WriteEntry(std::int64_t number,
                                             std::initializer_list<std::string_view> textParts) {
    Append("File");
    Append(number);
    Append("=");
    for (const std::string_view part : textParts) {
        Append(part);
    }
    // Taken before EndLine resets length_. The view points into line_, so it holds only until the
    // next line is built.
    const std::string_view written(line_.data(), length_);
    EndLine();
    return written;
}

void PlaylistWriter::WriteEntryCount(std::int64_t count) {
    Append("NumberOfEntries=");
    Append(count);
    EndLine();
}

void PlaylistWriter::Append(std::string_view text) {
    // length_ never exceeds 255, so the subtraction cannot wrap: at 250, a ten-byte text gives
    // five bytes.
    const std::size_t taken = std::min(text.size(), kMaxLineLength - length_);
    std::copy_n(text.data(), taken, line_.data() + length_);
    length_ += taken;
}

void PlaylistWriter::Append(std::int64_t number) {
    // digits10 is 18; two more make room for a nineteenth digit and a minus sign.
    std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> digits{};
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    Append(std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

// The line end is written behind the (possibly cut) line, so it is never cut itself.
void PlaylistWriter::EndLine() {
    line_[length_] = '\r';
    line_[length_ + 1] = '\n';
    destination_.sputn(line_.data(), static_cast<std::streamsize>(length_ + 2));
    length_ = 0;
}

}  // namespace listmend
