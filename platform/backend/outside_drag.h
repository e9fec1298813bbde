// Drags that cross the program's edge: what a backend reports of another program's drag over
// our windows, and the file URIs both directions carry (text/uri-list, RFC 2483 and 8089).
// Plain records and text functions: the backend, the window manager and the drag calls share
// them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pm/types.h"

namespace pm::backend {

// Another program drags something over our windows. Enter comes first with the offered URIs,
// Over for each position (each one is answered, see Backend::AnswerOutsideDrag), then Drop or
// Leave. Positions are desktop coordinates.
struct OutsideDrag {
    enum class What { Enter, Over, Drop, Leave } what = What::Over;
    POINTL pos{};
    std::vector<std::string> uris;   // Enter only
};

// A drop that a desktop reports without the moves before it (files let go at a point): the
// Enter, Over and Drop it stands for, with the absolute paths as file URIs.
std::vector<OutsideDrag> DropAtOnce(POINTL pos, const std::vector<std::string>& paths);

// The lines of a text/uri-list: CR LF or LF separated, comments ("#") and empty lines left out,
// surrounding blanks trimmed.
std::vector<std::string> ParseUriList(std::string_view text);
// A text/uri-list of the URIs, each line ended with CR LF.
std::string JoinUriList(const std::vector<std::string>& uris);

// "file://" and the absolute path, percent-encoded where RFC 3986 wants it; nothing for a path
// that is not absolute.
std::optional<std::string> FileUriOf(std::string_view path);
// The local path a file URI names ("file:/p", "file:///p", "file://localhost/p" or
// "file://<this host>/p"), percent-decoded; nothing for another scheme, another host, a
// malformed escape or an encoded NUL or "/" that would change what the path names.
std::optional<std::string> PathOfFileUri(std::string_view uri);

}  // namespace pm::backend
