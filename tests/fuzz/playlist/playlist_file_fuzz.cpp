// The fuzzed bytes are a playlist file. Every entry read stays within a line, and the entries
// that have names, written out again, read back as the same names without a complaint.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "playlist/playlist_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const PlaylistReading reading = ReadPlaylistText(file, "fuzzed.mpl");
    std::vector<std::string_view> named;
    for (const HeapText& name : reading.Names) {
        if (name.View().size() >= kLongestPlaylistLine) std::abort();
        if (name.View().find_first_of("\r\n\x1A") != std::string_view::npos) std::abort();
        if (!name.IsNull()) named.push_back(name.View());
    }
    const PlaylistReading again = ReadPlaylistText(PlaylistFileBytes(named), "written.mpl");
    if (!again.Problems.empty() || again.Names.size() != named.size()) std::abort();
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (again.Names[i].View() != named[i]) std::abort();
    }
    return 0;
}
