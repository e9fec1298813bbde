// Errors in a resource script, each tied to the line where it was found.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace pmrc {

// Thrown by the readers of one statement; the parser records it and goes on.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

struct Diagnostic {
    int line = 0;
    std::string message;
};

using Diagnostics = std::vector<Diagnostic>;

}  // namespace pmrc
