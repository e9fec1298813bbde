// listmend: converts another program's playlist or a captured DIR listing into a playlist
// file of the player.

#include <iostream>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "converter/console.h"
#include "converter/listmend.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    listmend::Console console(std::cout, ::isatty(STDOUT_FILENO) == 1);
    const int exitCode = listmend::RunListmend(arguments, console);
    std::cout.flush();
    return exitCode;
}
