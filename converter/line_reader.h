#pragma once
// Reads a source file line by line under the DOS text-file rules the converted lists were
// written with: CR ends a line, an LF right behind it belongs to that line end, an LF on its
// own is an ordinary character, Ctrl-Z ends the input, and a line keeps at most 255 bytes.

#include <cstddef>
#include <streambuf>
#include <string>

namespace listmend {

inline constexpr std::size_t kMaxLineLength = 255;

class LineReader {
public:
    explicit LineReader(std::streambuf& source) : source_(source) {}

    // True when every byte is read or the next byte is a Ctrl-Z.
    bool AtEnd();

    // Replaces line with the next line (without its line end). The rest of a line longer
    // than kMaxLineLength is skipped. At the end of the input the line is empty.
    void ReadLine(std::string& line);

private:
    std::streambuf& source_;
};

}  // namespace listmend
