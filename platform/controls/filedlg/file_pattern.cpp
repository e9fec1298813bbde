/*
 * Turns text holding paths and masks into folders, names and mask lists, by string work alone
 * except for the HOME variable and the folder test that the caller passes in. ReadTypedLine hands
 * a line with a wildcard to ReadStartPoint, and both make paths through ResolvePath, so "~", ".."
 * and relative names mean the same in either. Mask lists come out as text and are cut up by
 * SplitMasks, whose result MatchesAny takes. Nothing is kept between calls.
 */
#include "file_pattern.h"

#include <cstdlib>

#include "window_services.h"

namespace pm::ctl {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Changes A to Z only; the bytes of multi-byte characters stay as they are, so accented letters
// still differ by case.
std::string LowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An unset, empty or relative HOME gives the root, so that ResolvePath still starts from an
    // absolute folder.
    return home && *home == '/' ? home : "/";
}

}  // namespace

std::vector<std::string> SplitMasks(std::string_view list) {
    std::vector<std::string> masks;
    while (!list.empty()) {
        const auto semicolon = list.find(';');
        // Without a further ";" the position is npos and substr takes the whole rest, so the last
        // mask needs no ";" after it.
        const std::string_view part = Trim(list.substr(0, semicolon));
        if (!part.empty()) masks.emplace_back(part);
        if (semicolon == std::string_view::npos) break;
        list.remove_prefix(semicolon + 1);
    }
    return masks;
}

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

bool MatchesAny(const std::vector<std::string>& masks, std::string_view name) {
    if (masks.empty()) return true;
    const std::string lowered = LowerAscii(name);
    for (const std::string& mask : masks) {
        if (win::FileMaskMatches(LowerAscii(mask), lowered)) return true;
    }
    return false;
}

std::string ParentOf(std::string_view path) {
    const auto slash = path.find_last_of('/');
    // "/a" has its slash at 0, where cutting would leave an empty string instead of the root.
    if (slash == std::string_view::npos || slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

// Keeps a stack of parts: ".." takes the last one off, or does nothing at the root, while "." and
// empty parts are skipped. With folder "/a/b" and "../c" the stack goes a, b, then a, then a, c,
// which gives "/a/c".
std::string ResolvePath(std::string_view folder, std::string_view typed) {
    std::string start;
    if (typed == "~" || typed.starts_with("~/")) {
        start = HomeFolder();
        // "~/x" leaves "/x"; the doubled slash in the joined text only makes an empty part, which
        // is skipped.
        typed.remove_prefix(1);
    } else if (!typed.starts_with('/')) {
        start = folder;
    }
    std::vector<std::string> parts;
    const std::string joined = start + "/" + std::string(typed);
    std::string_view rest(joined);
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    std::string out;
    for (const std::string& part : parts) out += "/" + part;
    return out.empty() ? "/" : out;
}

StartPoint ReadStartPoint(std::string_view fullFile, const std::string& current, const IsFolderFn& isFolder) {
    StartPoint start{current, {}, {}};
    const auto semicolon = fullFile.find(';');
    const std::string_view first = Trim(fullFile.substr(0, semicolon));
    // Keeps its leading ";", so that it can be put straight behind the first mask at the end; the
    // other branches drop it with substr(1).
    const std::string_view others = semicolon == std::string_view::npos ? std::string_view{} : fullFile.substr(semicolon);
    if (first.empty()) {
        start.maskList = std::string(Trim(others.empty() ? others : others.substr(1)));
        return start;
    }
    if (!HasWildcard(first)) {
        const std::string path = ResolvePath(current, first);
        if (isFolder(path)) {
            start.folder = path;
        } else {
            start.folder = isFolder(ParentOf(path)) ? ParentOf(path) : current;
            start.name = path.substr(path.find_last_of('/') + 1);
        }
        start.maskList = std::string(Trim(others.empty() ? others : others.substr(1)));
        return start;
    }
    // A mask behind its folder: "/music/*.mp3", or "/music*.mp3" when the folder's "/" is missing.
    const auto wildcard = first.find_first_of("*?");
    const auto slash = first.substr(0, wildcard).find_last_of('/');
    std::string folder = slash == std::string_view::npos ? current : ResolvePath(current, first.substr(0, slash + 1));
    std::string_view mask = slash == std::string_view::npos ? first : first.substr(slash + 1);
    const std::string_view stem = mask.substr(0, mask.find_first_of("*?"));
    // "/music*.mp3" arrives with folder "/" and mask "music*.mp3". If "/music" is a folder it is
    // entered and "*.mp3" remains; if not, the stem stays part of the mask.
    if (!stem.empty() && isFolder(JoinPath(folder, stem))) {
        folder = JoinPath(folder, stem);
        mask.remove_prefix(stem.size());
    }
    start.folder = isFolder(folder) ? folder : current;
    start.maskList = std::string(mask) + std::string(others);
    return start;
}

TypedLine ReadTypedLine(std::string_view line, const std::string& folder, const IsFolderFn& isFolder) {
    line = Trim(line);
    if (line.empty()) return {};
    if (HasWildcard(line)) {
        // A mask, perhaps behind a folder to go to.
        const StartPoint start = ReadStartPoint(line, folder, isFolder);
        return {TypedLine::Kind::Filter, start.folder, SplitMasks(start.maskList)};
    }
    const std::string path = ResolvePath(folder, line);
    if (isFolder(path)) return {TypedLine::Kind::Folder, path, {}};
    return {TypedLine::Kind::File, path, {}};
}

}  // namespace pm::ctl
