// The lines of a text file as the front end reads its files: a line ends at CR (an LF right
// behind it is skipped) or at a lone LF, as Linux editors write; Ctrl-Z ends the file; a line
// keeps at most longest characters, the rest of it is dropped.
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

// Calls lineHandler with each line in turn while it returns true. A file that ends with a line
// end has no empty line behind it; a blank line within (or at the end of) a file is one.
template <typename LineHandler>
void ForEachLine(std::string_view file, std::size_t longest, LineHandler lineHandler) {
    file = file.substr(0, file.find('\x1A'));  // Ctrl-Z
    while (!file.empty()) {
        const std::size_t end = file.find_first_of("\r\n");
        if (!lineHandler(file.substr(0, std::min(end, longest)))) return;
        if (end == std::string_view::npos) return;
        const bool crlf = file[end] == '\r' && end + 1 < file.size() && file[end + 1] == '\n';
        file.remove_prefix(end + (crlf ? 2 : 1));
    }
}

// The whole file; nothing when it cannot be opened.
inline std::optional<std::string> ReadWholeFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
