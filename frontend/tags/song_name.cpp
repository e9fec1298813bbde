/*
 * Cuts a path down to its last component and drops an extension starting with ".mp":
 * "dir/Song.mp3" has its separator at 4, leaving "Song.mp3", whose dot at 5 leaves "Song".
 */
#include "tags/song_name.h"

#include <algorithm>
#include <cstdint>

HeapText SongNameFromFile(TextRef path) {
    const std::int32_t separator = std::max(TextLastPos('\\', path), TextLastPos('/', path));
    HeapText name = TextSub(path, static_cast<std::int16_t>(separator + 1), -1);
    const std::int32_t dot = TextLastPos('.', name);
    if (dot == 0) return name;
    const HeapText extension = TextSub(name, static_cast<std::int16_t>(dot), -1);
    if (TextFind(".mp", extension, 1, false, false) != 1) return name;
    return TextSub(name, 1, static_cast<std::int16_t>(dot - 1));
}
