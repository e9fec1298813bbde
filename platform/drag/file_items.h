// Drag items and the URIs other programs of the desktop exchange: items of local files carry
// the rendering mechanism DRM_OS2FILE with their folder and name; anything else is offered as a
// URL, which file-taking windows pass over.
#pragma once

#include <string>
#include <vector>

#include "pm/drag.h"

namespace pm::drag {

// Drag information with one item per URI (hwndSource and hwndItem null); null when there are
// none. The caller frees it with DrgFreeDraginfo.
PDRAGINFO DraginfoOfUris(const std::vector<std::string>& uris);

// The file URIs of the DRM_OS2FILE items (folder followed by name), in item order.
std::vector<std::string> FileUrisOf(PDRAGINFO info);

}  // namespace pm::drag
