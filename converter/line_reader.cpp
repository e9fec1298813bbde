/*
 * Splits a byte stream into lines by peeking with sgetc and consuming with sbumpc, so that an end
 * mark is recognised without being taken.
 */
#include "converter/line_reader.h"

namespace listmend {

namespace {
constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
constexpr int kCtrlZ = 0x1A;
}  // namespace

bool LineReader::AtEnd() {
    const int next = source_.sgetc();
    return next == std::streambuf::traits_type::eof() || next == kCtrlZ;
}

void LineReader::ReadLine(std::string& line) {
    line.clear();
    for (;;) {
        const int next = source_.sgetc();
        // A Ctrl-Z stays unread so that the input stays at its end.
        if (next == std::streambuf::traits_type::eof() || next == kCtrlZ) {
            return;
        }
        source_.sbumpc();
        if (next == kLineFeed) {
            return;
        }
        if (next == kCarriageReturn) {
            // An LF right after the CR belongs to the same line end; left unread, it would come
            // back as an extra empty line.
            if (source_.sgetc() == kLineFeed) {
                source_.sbumpc();
            }
            return;
        }
        if (line.size() < kMaxLineLength) {
            line.push_back(static_cast<char>(next));
        }
    }
}

}  // namespace listmend
