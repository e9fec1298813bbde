/*
 * Turns script source into logical lines for the parser. Scanner reads one physical line at a time
 * with comments taken out, while Run joins these into a statement until its brackets are closed
 * and it no longer ends in a comma or operator. The read position, line counter and comment state
 * live in the Scanner and carry over from line to line, so one Scanner serves one pass. Problems
 * go into the caller's error list and scanning carries on after them.
 */
#include "lines.h"

#include <cctype>

#include "trim.h"

namespace pmrc {
namespace {

// Expects trimmed text, since just the last character is looked at. A comment after a trailing
// comma does not hide it, because comments are gone and the ends trimmed by then.
bool EndsWithContinuation(const std::string& text) {
    return !text.empty() && std::string_view(",|&+-*/^").find(text.back()) != std::string_view::npos;
}

bool IsAllowedDirective(const std::string& text) {
    // Starts at 1 to step over the "#", which the caller has checked; blanks after it are allowed,
    // as in "#  define".
    std::size_t at = 1;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    const std::string_view word = std::string_view(text).substr(at);
    return word.starts_with("include") || word.starts_with("define");
}

// Splits the source into physical lines and strips comments, keeping string literals intact.
class Scanner {
public:
    Scanner(std::string_view source, Diagnostics& errors) : source_(source), errors_(errors) {}

    std::vector<ScriptLine> Run() {
        std::vector<ScriptLine> lines;
        std::string pending;
        int pendingStart = 0;
        int depth = 0;
        while (at_ < source_.size()) {
            const int number = line_;
            const std::string physical = NextPhysicalLine(depth);
            const std::string text = Trim(physical);
            if (pending.empty()) {
                if (text.empty()) continue;
                if (text[0] == '#' && !inComment_) {
                    if (IsAllowedDirective(text)) {
                        lines.push_back({number, text, true});
                    } else {
                        errors_.push_back({number, "only #include and #define lines may start with \"#\""});
                    }
                    // Brackets inside a directive must not count, or an unbalanced "#define OPEN
                    // (" would make the next statement swallow the lines after it.
                    depth = 0;
                    continue;
                }
                pendingStart = number;
                pending = text;
            } else if (!text.empty()) {
                pending += " " + text;
            }
            // A blank line inside a continued statement leaves pending as it was, so the statement
            // stays open. At the end of the source the statement is handed over even if
            // unfinished, and the parser sees what there is.
            if ((depth > 0 || inComment_ || EndsWithContinuation(pending)) && at_ < source_.size()) continue;
            lines.push_back({pendingStart, pending, false});
            pending.clear();
            depth = 0;
        }
        if (inComment_) errors_.push_back({commentStart_, "the comment \"/*\" is never closed"});
        if (!pending.empty()) lines.push_back({pendingStart, pending, false});
        return lines;
    }

private:
    // The next physical line with comments blanked; tracks the bracket depth across lines.
    std::string NextPhysicalLine(int& depth) {
        std::string out;
        // Local on purpose: an unclosed quote is forgotten at the line end and cannot swallow the
        // following lines.
        char quote = 0;
        while (at_ < source_.size()) {
            const char c = source_[at_++];
            if (c == '\n') break;
            // "\r\n" counts as one line end and a lone "\r" as one too, which keeps the line
            // numbers right for either style.
            if (c == '\r') {
                if (at_ < source_.size() && source_[at_] == '\n') ++at_;
                break;
            }
            if (inComment_) {
                if (c == '*' && at_ < source_.size() && source_[at_] == '/') {
                    ++at_;
                    inComment_ = false;
                    out += ' ';
                }
                continue;
            }
            if (quote != 0) {
                out += c;
                // Takes the escaped character along at once, so the quote in \" does not end the
                // literal. A line end is left alone for the loop to handle.
                if (c == '\\' && at_ < source_.size() && source_[at_] != '\n' && source_[at_] != '\r') {
                    out += source_[at_++];
                } else if (c == quote) {
                    quote = 0;
                }
                continue;
            }
            if (c == '/' && at_ < source_.size() && source_[at_] == '/') {
                while (at_ < source_.size() && source_[at_] != '\n' && source_[at_] != '\r') ++at_;
                continue;
            }
            if (c == '/' && at_ < source_.size() && source_[at_] == '*') {
                ++at_;
                inComment_ = true;
                commentStart_ = line_;
                continue;
            }
            if (c == '"' || c == '\'') quote = c;
            if (c == '(' || c == '[' || c == '{') ++depth;
            // Stops at zero, so a stray closing bracket cannot cancel out a bracket opened later.
            if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
            out += c;
        }
        ++line_;
        return out;
    }

    // A view of the caller's text, which must outlive the Scanner; the lines returned hold their
    // own copies.
    std::string_view source_;
    Diagnostics& errors_;
    std::size_t at_ = 0;
    int line_ = 1;
    bool inComment_ = false;
    int commentStart_ = 0;
};

}  // namespace

std::vector<ScriptLine> ReadLines(std::string_view source, Diagnostics& errors) {
    return Scanner(source, errors).Run();
}

}  // namespace pmrc
