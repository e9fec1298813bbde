// Drives the line reader and the readers with arbitrary sources. The first byte picks the
// reader; the rest is the source. Besides the sanitizers, the written playlist is checked for
// its shape: header, entries numbered 1, 2, 3 ..., the count line, lines of at most 255 bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "converter/console.h"
#include "converter/line_reader.h"
#include "converter/playlist_writer.h"
#include "converter/readers.h"

namespace {

using listmend::SourceType;

constexpr SourceType kReaderTypes[] = {SourceType::WinAmp, SourceType::AudioRiver, SourceType::OS2Listing,
                                       SourceType::DosListing, SourceType::Beta2};

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Every line the reader hands out is short and holds no line end or end-of-input mark.
void CheckLines(std::string_view source) {
    std::stringbuf buffer{std::string(source)};
    listmend::LineReader reader(buffer);
    std::string line;
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        Require(line.size() <= listmend::kMaxLineLength);
        Require(line.find('\r') == std::string::npos && line.find('\x1A') == std::string::npos);
    }
}

void CheckPlaylist(std::string_view playlist) {
    std::int64_t expected = 1;
    std::size_t start = 0;
    bool counted = false;
    while (start < playlist.size()) {
        Require(!counted);
        const std::size_t end = playlist.find("\r\n", start);
        Require(end != std::string_view::npos);
        const std::string_view line = playlist.substr(start, end - start);
        Require(line.size() <= listmend::kMaxLineLength);
        if (start == 0) {
            Require(line == "[PLAYLIST]");
        } else if (line.starts_with("NumberOfEntries=")) {
            Require(line == "NumberOfEntries=" + std::to_string(expected - 1));
            counted = true;
        } else {
            const std::string key = "File" + std::to_string(expected++) + "=";
            Require(line.starts_with(key));
        }
        start = end + 2;
    }
    Require(counted);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const SourceType type = kReaderTypes[data[0] % std::size(kReaderTypes)];
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckLines(source);

    std::stringbuf sourceBuffer{std::string(source)};
    std::stringbuf destination;
    std::ostream discarded(nullptr);
    listmend::Console console(discarded, (data[0] & 0x80) != 0);
    listmend::LineReader reader(sourceBuffer);
    listmend::PlaylistWriter writer(destination);
    listmend::ConvertSource(type, reader, writer, console);
    console.EndProgressLine();
    CheckPlaylist(destination.str());
    return 0;
}
