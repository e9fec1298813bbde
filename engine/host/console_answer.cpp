/*
 * Answers --help and --version from the argument list alone. Only the argument right after the
 * program is compared, and it must match exactly, so --help behind a file name is passed over. An
 * empty result tells the caller to go on with a normal start.
 */
#include "host/console_answer.h"

namespace engine::host {

namespace {

// Adjacent literals join into one string, so each line carries its own line end. Nothing here ties
// this text to the code that parses the keywords: a changed keyword or range, such as 8..92 for
// the buffers, has to be edited here by hand as well.
constexpr char kHelp[] =
    "Usage: zephtun [KEYWORD]... [FILE]...\n"
    "Plays MP3 songs. One song named plays at once; several fill the playlist.\n"
    "When the player runs already, the arguments go to it and this start ends.\n"
    "\n"
    "Keywords start with - or /, and take a value after = where one is shown:\n"
    "  -play, -pause, -stop        control the running player\n"
    "  -next, -previous            go to the next or previous song\n"
    "  -close                      close the running player\n"
    "  -min                        start minimized (first start only)\n"
    "  -auto-close                 close the player when playback ends (first start only)\n"
    "  -volume=N, +N or -N         set or move the volume, in percent\n"
    "  -loop[=on|off]              toggle loop, or switch it on or off (also -repeat)\n"
    "  -random[=on|off]            toggle random order, or switch it on or off\n"
    "  -autoplay=on|off            play a song or list once it is opened\n"
    "  -mono=on|off                mono output, from the next start\n"
    "  -scrollmode=off|once|continuous\n"
    "                              how the title scrolls\n"
    "  -scrolltype=filename|tag|both\n"
    "                              what the title shows\n"
    "  -priority=auto, N, +N or -N decoder priority 0..127\n"
    "  -buffers=auto, N, +N or -N  output buffers of 60 kB, 8..92\n"
    "  -log                        write the debug log zephdbg.txt in the current folder\n"
    "\n"
    "  --help                      show this help\n"
    "  --version                   show the version\n";

}  // namespace

std::optional<std::string> ConsoleAnswer(const std::vector<std::string>& arguments) {
    // Covers an empty list as well as the program alone, and makes arguments[1] valid below.
    if (arguments.size() < 2) {
        return std::nullopt;
    }
    if (arguments[1] == "--help") {
        return kHelp;
    }
    if (arguments[1] == "--version") {
        // Starting from a std::string makes each + a concatenation; two bare literals could not be
        // added.
        return std::string("zephtun ") + ZEPHTUN_VERSION + "\n";
    }
    return std::nullopt;
}

}  // namespace engine::host
