#pragma once
// listmend's console texts. On a terminal the texts are coloured with ANSI sequences and the
// progress line counts up in place; otherwise (output redirected) no escape sequence is written
// and the progress line appears once, with its last count, when it is ended.

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

namespace listmend {

class Console {
public:
    Console(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}

    void ShowBanner();
    void ShowUsage();
    // The mode line of a reader, with an empty line before and after it.
    void ShowMode(std::string_view modeLine);
    // " Working on line : " and the line number, in place of the previous count.
    void ShowProgress(std::int64_t lineNumber);
    void EndProgressLine();
    void ShowExtensionWarning(std::int64_t fileCount);
    // " FATAL: " + name + reason.
    void ShowFatal(std::string_view name, std::string_view reason);
    void ShowLine(std::string_view text);

private:
    // The console colours the texts are given in.
    enum class Colour { LightGrey = 7, DarkGrey = 8, BrightWhite = 15 };

    void SetColour(Colour colour);
    void DrawProgress(std::int64_t lineNumber);

    std::ostream& out_;
    const bool terminal_;
    std::optional<std::int64_t> progress_;  // the count of the open progress line
    std::optional<std::int64_t> drawnProgress_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace listmend
