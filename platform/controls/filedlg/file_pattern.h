// The file dialog's texts: the caller's starting point, masks, and what a typed line means.
// Paths are absolute, "/"-separated, without a trailing "/" (except the root itself).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pm::ctl {

// Masks of a list such as "*.mp3; *.MP3", trimmed, empties dropped.
std::vector<std::string> SplitMasks(std::string_view list);
bool HasWildcard(std::string_view text);
// Whether a name matches one of the masks ("*" and "?", letters in either case); no masks
// match everything.
bool MatchesAny(const std::vector<std::string>& masks, std::string_view name);

std::string ParentOf(std::string_view path);   // "/a/b" -> "/a", "/a" -> "/"
std::string JoinPath(std::string_view folder, std::string_view name);
// A typed path made absolute: "~" is the home folder, a relative one is taken from `folder`;
// "." and ".." are resolved.
std::string ResolvePath(std::string_view folder, std::string_view typed);

using IsFolderFn = std::function<bool(const std::string& path)>;

struct StartPoint {
    std::string folder;     // where the dialog opens
    std::string name;       // for the entry field
    std::string maskList;   // the first file type as given ("*.mp3; *.MP3"), empty for none
};
// Reads FILEDLG.szFullFile: the first ";"-part names a folder, a file, or a mask after a
// folder (with or without the "/" between them); the other parts are more masks. `current`
// stands for a missing folder and is where relative ones start.
StartPoint ReadStartPoint(std::string_view fullFile, const std::string& current, const IsFolderFn& isFolder);

// What a line typed into the entry field asks for.
struct TypedLine {
    enum class Kind { Nothing, Filter, Folder, File } kind = Kind::Nothing;
    std::string path;                 // absolute: the folder (Folder, Filter) or file (File)
    std::vector<std::string> masks;   // Filter
};
TypedLine ReadTypedLine(std::string_view line, const std::string& folder, const IsFolderFn& isFolder);

}  // namespace pm::ctl
