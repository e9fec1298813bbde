// Drag string handles: texts kept by the layer under a number, so that drag items can name
// folders and files in a fixed-size record. Numbers are never used again, so a deleted handle
// stays invalid.
#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "drag/strings.h"

namespace {

struct Strings {
    std::mutex mutex;
    std::map<HSTR, std::string> texts;
    HSTR next = 1;
};

Strings& TheStrings() {
    static Strings strings;
    return strings;
}

}  // namespace

HSTR DrgAddStrHandle(PCSZ psz) {
    if (!psz) return NULLHANDLE;
    Strings& s = TheStrings();
    std::lock_guard lock(s.mutex);
    const HSTR handle = s.next++;
    s.texts.emplace(handle, psz);
    return handle;
}

BOOL DrgDeleteStrHandle(HSTR hstr) {
    Strings& s = TheStrings();
    std::lock_guard lock(s.mutex);
    return s.texts.erase(hstr) == 1 ? TRUE : FALSE;
}

ULONG DrgQueryStrName(HSTR hstr, ULONG cbBuffer, PSZ pBuffer) {
    if (!pBuffer || cbBuffer == 0) return 0;
    Strings& s = TheStrings();
    std::lock_guard lock(s.mutex);
    auto it = s.texts.find(hstr);
    const std::size_t length = it == s.texts.end() ? 0 : std::min<std::size_t>(it->second.size(), cbBuffer - 1);
    if (length > 0) std::memcpy(pBuffer, it->second.data(), length);
    pBuffer[length] = '\0';
    return static_cast<ULONG>(length);
}

namespace pm::drag {

std::optional<std::string> TextOf(HSTR hstr) {
    Strings& s = TheStrings();
    std::lock_guard lock(s.mutex);
    auto it = s.texts.find(hstr);
    if (it == s.texts.end()) return std::nullopt;
    return it->second;
}

}  // namespace pm::drag
