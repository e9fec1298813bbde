// The fuzzed bytes are a genre file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tags/genres.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GenreNames names;
    ReadGenreLines(std::string_view(reinterpret_cast<const char*>(data), size), names);
    for (const HeapText& name : names) {
        // A name is what follows "n " on a line of at most 255 characters.
        if (name.View().size() > 253) std::abort();
    }
    return 0;
}
