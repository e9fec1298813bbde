// The pieces of a statement: its keyword, its comma-separated fields, texts and numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pmrc {

struct Statement {
    int line = 0;
    std::string keyword;              // the leading word, empty when the line starts otherwise
    std::vector<std::string> fields;  // trimmed, split at commas outside brackets and literals
};

// Splits a logical line. Throws ScriptError for unbalanced brackets.
Statement SplitStatement(int line, const std::string& text);
// Splits text at top-level commas (no keyword taken off).
std::vector<std::string> SplitFields(int line, std::string_view text);

// A field made only of string literals ("a" "b" joins them): their decoded bytes.
// Nothing when the field is something else. Throws ScriptError for a bad escape.
std::optional<std::string> DecodeText(int line, std::string_view field);

// A field that is a plain decimal or hexadecimal number; nothing for other expressions.
std::optional<std::uint64_t> IntegerLiteral(std::string_view field);

// Checks a C++ expression field: not empty and free of ";" and "#" outside literals.
void CheckExpression(int line, std::string_view field, std::string_view what);

// The bytes of text as a C++ string literal (non-printable bytes as octal escapes).
std::string CppString(std::string_view bytes);

}  // namespace pmrc
