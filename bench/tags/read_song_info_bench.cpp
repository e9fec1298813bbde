// ReadSongInfo with the tag over the files of the list given, one a line; prints the
// nanoseconds the loop took and the number of songs read.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/song_info.h"
#include "tags/read_song_info.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    std::ifstream list(argv[1]);
    std::vector<HeapText> names;
    for (std::string line; std::getline(list, line);) names.push_back(HeapText::Copy(line));

    long songs = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const HeapText& name : names) {
        SongInfo info;
        if (ReadSongInfo(name, info, true) && info.Tag) ++songs;
    }
    const auto took = std::chrono::steady_clock::now() - start;
    std::printf("%lld %ld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()),
                songs);
    return songs == static_cast<long>(names.size()) ? 0 : 1;
}
