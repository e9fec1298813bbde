#pragma once
// Reads a source file line by line: CR, CR LF or LF ends a line (the lists come from DOS-style
// programs and from programs that end lines with LF alone), Ctrl-Z ends the input, and a line
// keeps at most 255 bytes.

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
