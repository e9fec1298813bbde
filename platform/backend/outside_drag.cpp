/*
 * Converts between absolute paths, file URIs and uri-list text, and keeps no state between calls.
 * FileUriOf encodes a path and JoinUriList writes such URIs as lines; in the other direction
 * ParseUriList splits the text and PathOfFileUri decodes one entry. The encoder escapes "%"
 * itself, so an absolute path without NUL bytes comes back from the decoder unchanged. DropAtOnce
 * uses the same encoder to build its Enter step.
 */
#include "backend/outside_drag.h"

#include <unistd.h>

#include <array>
#include <cctype>

namespace pm::backend {
namespace {

// CR counts as a blank because ParseUriList splits at LF alone and would otherwise leave the CR of
// a CR LF pair on the URI.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Only s is lowered, so prefix must be given in lower case. std::tolower is undefined for negative
// values, hence the cast.
bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters a path keeps as they are in a URI (RFC 3986: unreserved, sub-delims, ":", "@", "/").
bool KeptInUri(unsigned char c) {
    if (std::isalnum(c)) return true;
    constexpr std::string_view kept = "-._~!$&'()*+,;=:@/";
    return kept.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsThisHost(std::string_view host) {
    if (host.empty() || host == "localhost") return true;
    std::array<char, 256> name{};
    // Passing one byte less than the array holds keeps its last zero, so the name stays terminated
    // even when it is cut short.
    return gethostname(name.data(), name.size() - 1) == 0 && host == name.data();
}

}  // namespace

std::vector<OutsideDrag> DropAtOnce(POINTL pos, const std::vector<std::string>& paths) {
    std::vector<std::string> uris;
    for (const std::string& path : paths) {
        // Paths that are not absolute are left out, so Enter may carry fewer URIs than there were
        // paths, or none.
        if (auto uri = FileUriOf(path)) uris.push_back(std::move(*uri));
    }
    using What = OutsideDrag::What;
    return {{What::Enter, pos, std::move(uris)}, {What::Over, pos, {}}, {What::Drop, pos, {}}};
}

std::vector<std::string> ParseUriList(std::string_view text) {
    std::vector<std::string> uris;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without LF gives npos; it is still taken whole, and emptying text ends the
        // loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') continue;
        uris.emplace_back(line);
    }
    return uris;
}

std::string JoinUriList(const std::vector<std::string>& uris) {
    std::string text;
    for (const std::string& uri : uris) text += uri + "\r\n";
    return text;
}

std::optional<std::string> FileUriOf(std::string_view path) {
    if (path.empty() || path.front() != '/') return std::nullopt;
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (const char ch : path) {
        const auto c = static_cast<unsigned char>(ch);
        if (KeptInUri(c)) {
            uri += ch;
        } else {
            uri += '%';
            // A space is 0x20, so its high four bits pick '2' and its low four '0', giving %20.
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

std::optional<std::string> PathOfFileUri(std::string_view uri) {
    if (!StartsWithIgnoringCase(uri, "file:")) return std::nullopt;
    std::string_view rest = uri.substr(5);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos || !IsThisHost(rest.substr(0, slash))) return std::nullopt;
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with('/')) return std::nullopt;
    // A query or fragment has no place in a file name.
    if (rest.find_first_of("?#") != std::string_view::npos) return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // A cut-off escape such as a final "%4" yields -1 and refuses the whole URI. "%41" gives 4
        // * 16 + 1 = 65, the letter A.
        const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? HexValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        const char decoded = static_cast<char>(high * 16 + low);
        if (decoded == '\0' || decoded == '/') return std::nullopt;
        path += decoded;
        i += 2;
    }
    return path;
}

}  // namespace pm::backend
