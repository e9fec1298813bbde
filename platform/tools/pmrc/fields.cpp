/*
 * Cuts one logical script line into a keyword and fields, and interprets or checks single fields.
 * SplitStatement decides whether the leading word is a keyword and passes the rest to SplitFields,
 * which finds the commas that really separate fields. The fields stay raw text; DecodeText,
 * IntegerLiteral and CheckExpression each look at one later, and the first two return nothing when
 * it is of another kind, so a caller can try them in turn. CppString goes the other way, from
 * bytes to source text. Malformed input is reported by throwing ScriptError with the line number
 * passed in.
 */
#include "fields.h"

#include <cctype>

#include "diagnostics.h"
#include "trim.h"

namespace pmrc {
namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The index after the literal that starts at `at` (a quote), or npos when it is not closed.
std::size_t SkipLiteral(std::string_view text, std::size_t at) {
    const char quote = text[at];
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        // The character after a backslash is skipped unseen, so an escaped quote doesn't end the
        // literal: for "a\"b" starting at 0 the result is 6.
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == quote) {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// Gives -1 for anything but a hexadecimal digit. IntegerLiteral uses it for decimal numbers too
// and checks the digit against its base.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes one literal's body (between the quotes) and appends its bytes.
void DecodeBody(int line, std::string_view body, std::string& out) {
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] != '\\') {
            out += body[i];
            continue;
        }
        if (++i >= body.size()) throw ScriptError(line, "a text ends with a lone \"\\\"");
        const char c = body[i];
        switch (c) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case '0': out += '\0'; break;
            case '\\':
            case '"':
            case '\'': out += c; break;
            case 'x': {
                // Exactly two digits are taken, unlike in C++: \x414 is the byte 0x41 followed by
                // the character 4. The bounds tests keep a short escape at the end from reading
                // past the body.
                const int high = i + 1 < body.size() ? HexValue(body[i + 1]) : -1;
                const int low = i + 2 < body.size() ? HexValue(body[i + 2]) : -1;
                if (high < 0 || low < 0) throw ScriptError(line, "\"\\x\" in a text needs two hexadecimal digits");
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                throw ScriptError(line, std::string("unknown escape \"\\") + c + "\" in a text");
        }
    }
}

}  // namespace

std::vector<std::string> SplitFields(int line, std::string_view text) {
    std::vector<std::string> fields;
    // A stack of the brackets still open. Its depth tells whether a comma separates fields, and
    // its top which closing bracket is allowed, so "(]" is rejected.
    std::string brackets;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            const std::size_t end = SkipLiteral(text, i);
            if (end == std::string_view::npos) {
                throw ScriptError(line, std::string(c == '"' ? "a text" : "a character") + " is not closed on its line");
            }
            // Jumps to the closing quote, and the loop's own step moves past it. Commas and
            // brackets inside literals are thus never seen.
            i = end - 1;
        } else if (c == '(' || c == '[' || c == '{') {
            brackets += c;
        } else if (c == ')' || c == ']' || c == '}') {
            const char open = c == ')' ? '(' : c == ']' ? '[' : '{';
            if (brackets.empty() || brackets.back() != open) {
                throw ScriptError(line, std::string("\"") + c + "\" does not close an open bracket");
            }
            brackets.pop_back();
        } else if (c == ',' && brackets.empty()) {
            // The text 10, F(1, 2), "a,b" gives three fields, as the other two commas lie inside a
            // bracket and a literal.
            fields.push_back(Trim(text.substr(start, i - start)));
            start = i + 1;
        }
    }
    if (!brackets.empty()) throw ScriptError(line, std::string("\"") + brackets.back() + "\" is never closed");
    const std::string last = Trim(text.substr(start));
    // Blank text gives no fields at all, but a trailing comma counts: "a," gives "a" and an empty
    // field, which a later check can report as missing.
    if (!last.empty() || !fields.empty()) fields.push_back(last);
    return fields;
}

Statement SplitStatement(int line, const std::string& text) {
    Statement statement;
    statement.line = line;
    std::size_t end = 0;
    if (!text.empty() && (std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        while (end < text.size() && IsWordChar(text[end])) ++end;
        // A word followed by an operator or bracket is the start of an expression, not a keyword.
        std::size_t next = end;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
        // A minus counts as the sign of a first field only after a space: "POS -1, 2" has the
        // keyword POS and the fields -1 and 2, while "POS-1" is one expression.
        const bool keywordLike = next == text.size() || text[next] == '"' || IsWordChar(text[next]) ||
                                 (next > end && text[next] == '-');
        // With end at 0 the keyword is empty and the whole line, including its first word, is
        // split into fields.
        if (!keywordLike) end = 0;
    }
    statement.keyword = text.substr(0, end);
    statement.fields = SplitFields(line, std::string_view(text).substr(end));
    return statement;
}

std::optional<std::string> DecodeText(int line, std::string_view field) {
    std::string out;
    std::size_t i = 0;
    bool any = false;
    while (i < field.size()) {
        if (std::isspace(static_cast<unsigned char>(field[i]))) {
            ++i;
            continue;
        }
        // Anything between or after the literals makes the field an expression, even if earlier
        // literals were already decoded; the partial text is dropped.
        if (field[i] != '"') return std::nullopt;
        const std::size_t end = SkipLiteral(field, i);
        if (end == std::string_view::npos) return std::nullopt;
        // Both quotes are left out: for "ab" at 0 the end is 4, so the body has 4 - 0 - 2 = 2
        // characters.
        DecodeBody(line, field.substr(i + 1, end - i - 2), out);
        any = true;
        i = end;
    }
    // Tells a blank field, which is no text, from a pair of quotes with nothing between them,
    // which is a valid empty text.
    if (!any) return std::nullopt;
    return out;
}

std::optional<std::uint64_t> IntegerLiteral(std::string_view field) {
    if (field.empty()) return std::nullopt;
    int base = 10;
    std::size_t i = 0;
    // A bare "0x" is too short for the prefix, so it is read as decimal and fails at the x.
    if (field.size() > 2 && field[0] == '0' && (field[1] == 'x' || field[1] == 'X')) {
        base = 16;
        i = 2;
    }
    std::uint64_t value = 0;
    for (; i < field.size(); ++i) {
        const int digit = HexValue(field[i]);
        if (digit < 0 || digit >= base) return std::nullopt;
        // Tested before multiplying, since unsigned overflow would wrap silently. After
        // 1844674407370955161 a digit 5 still fits and gives UINT64_MAX, while a 6 is refused.
        if (value > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

void CheckExpression(int line, std::string_view field, std::string_view what) {
    if (field.empty()) throw ScriptError(line, std::string(what) + " is missing");
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '"' || c == '\'') {
            // Literals are stepped over whole, so ';' in quotes is accepted. They must be closed,
            // which SplitFields has already ensured for the fields it returns.
            i = SkipLiteral(field, i) - 1;
        } else if (c == ';' || c == '#') {
            throw ScriptError(line, std::string(what) + " may not contain \"" + c + "\": " + std::string(field));
        }
    }
}

std::string CppString(std::string_view bytes) {
    static constexpr char kOctal[] = "01234567";
    std::string out = "\"";
    for (const char c : bytes) {
        // Plain char may be signed, so the range tests and shifts work on the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += c;
        } else {
            // Three digits are always written because an octal escape ends after three at most, so
            // a digit that follows can't be absorbed. Byte 233 becomes \351, and a newline before
            // "1" becomes \0121.
            out += '\\';
            out += kOctal[(byte >> 6) & 7];
            out += kOctal[(byte >> 3) & 7];
            out += kOctal[byte & 7];
        }
    }
    return out + "\"";
}

}  // namespace pmrc
