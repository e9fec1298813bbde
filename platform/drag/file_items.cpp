/*
 * Translates between lists of URIs and drag items, in both directions. Outgoing URIs become items
 * whose texts are held as string handles, and those handles pass to the drag information along
 * with the item. Incoming items are read back through the handles, and folder and name are joined
 * into a path again.
 */
#include "drag/file_items.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "backend/outside_drag.h"
#include "drag/strings.h"

namespace pm::drag {
namespace {

constexpr const char* kFileFormat = "<DRM_OS2FILE,DRF_UNKNOWN>";
constexpr const char* kUrlFormat = "<DRM_URL,DRF_TEXT>";
constexpr const char* kFileType = "Unknown";
constexpr const char* kUrlType = "UniformResourceLocator";

DRAGITEM ItemOf(const std::string& uri, ULONG id) {
    DRAGITEM item;
    item.ulItemID = id;
    item.fsSupportedOps = DO_COPYABLE | DO_LINKABLE;
    const std::optional<std::string> path = backend::PathOfFileUri(uri);
    // "/tmp/a.txt" gives slash 4, folder "/tmp/" and name "a.txt". Without a slash, npos + 1 wraps
    // to 0, so the folder is empty and the whole path is the name.
    const std::size_t slash = path ? path->rfind('/') : std::string::npos;
    if (path && slash + 1 < path->size()) {
        item.hstrType = DrgAddStrHandle(kFileType);
        item.hstrRMF = DrgAddStrHandle(kFileFormat);
        item.hstrContainerName = DrgAddStrHandle(path->substr(0, slash + 1).c_str());
        item.hstrSourceName = DrgAddStrHandle(path->substr(slash + 1).c_str());
    } else {
        // Not a local file, or a folder named with its trailing "/": the URI as it came.
        item.hstrType = DrgAddStrHandle(kUrlType);
        item.hstrRMF = DrgAddStrHandle(kUrlFormat);
        item.hstrContainerName = DrgAddStrHandle("");
        item.hstrSourceName = DrgAddStrHandle(uri.c_str());
    }
    return item;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               // toupper is undefined for negative values, hence the casts to unsigned char.
               return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
           }) != text.end();
}

}  // namespace

PDRAGINFO DraginfoOfUris(const std::vector<std::string>& uris) {
    // Capped at what DrgAllocDraginfo accepts; URIs beyond 65535 get no item.
    PDRAGINFO info = uris.empty() ? nullptr : DrgAllocDraginfo(static_cast<ULONG>(std::min<std::size_t>(uris.size(), 0xFFFF)));
    if (!info) return nullptr;
    info->usOperation = DO_DEFAULT;
    for (ULONG i = 0; i < info->cditem; ++i) {
        DRAGITEM item = ItemOf(uris[i], i + 1);
        DrgSetDragitem(info, &item, sizeof item, i);
    }
    return info;
}

std::vector<std::string> FileUrisOf(PDRAGINFO info) {
    std::vector<std::string> uris;
    const ULONG count = DrgQueryDragitemCount(info);
    for (ULONG i = 0; i < count; ++i) {
        const DRAGITEM* item = DrgQueryDragitemPtr(info, i);
        const std::string format = TextOf(item->hstrRMF).value_or("");
        if (!ContainsIgnoringCase(format, "DRM_OS2FILE")) continue;
        const std::string path = TextOf(item->hstrContainerName).value_or("") + TextOf(item->hstrSourceName).value_or("");
        // A path that yields no URI is passed over, so the result may be shorter than the item
        // list.
        if (auto uri = backend::FileUriOf(path)) uris.push_back(std::move(*uri));
    }
    return uris;
}

}  // namespace pm::drag
