// Presentation parameters: colours and fonts a window carries and passes on to the windows
// it owns or contains.
#include <cstring>

#include "window/layer_lock.h"
#include "window/manager.h"

namespace pm::win {
namespace {

// Where an unset parameter is looked for next: the owner, else the parent.
const Window* Inheritor(const Window* w) {
    // An owner that is gone makes Find return null, and the search falls through to the parent.
    if (const Window* owner = Find(w->owner)) return owner;
    // A parent with no parent of its own is the desktop, so this route stops at the top-level
    // window and takes nothing from the desktop.
    return w->parent && w->parent->parent ? w->parent : nullptr;
}

// Tells the window first, then walks down through children that inherit the value. A child with
// its own value ends the walk on its branch, since its descendants see that value and not the
// changed one.
void NotifyChanged(Window* w, ULONG id) {
    const HWND hwnd = w->handle;
    SendTo(w, WM_PRESPARAMCHANGED, MPFROMLONG(id), nullptr);
    // The window's procedure may destroy it while handling the message, so `w` is looked up again
    // by handle before its children are read. The loop then runs over a copy of the handles,
    // because each notification can change the child list.
    Window* still = Find(hwnd);
    if (!still) return;
    // Children without a value of their own see the new inherited one.
    for (HWND child : HandlesOf(still->children)) {
        if (Window* c = Find(child); c && !c->presParams.contains(id)) NotifyChanged(c, id);
    }
}

}  // namespace

// The result points into the window's own map, so it holds only until that entry is set again or
// removed. With `inherit` false the loop ends after `w` itself.
const std::vector<BYTE>* FindPresParam(const Window* w, ULONG id, bool inherit) {
    // Bounded: an owner chain could loop through windows made by careless callers.
    for (int depth = 0; w && depth < 64; ++depth, w = inherit ? Inheritor(w) : nullptr) {
        if (auto it = w->presParams.find(id); it != w->presParams.end()) return &it->second;
    }
    return nullptr;
}

ULONG PresParamColor(const Window* w, ULONG id, LONG sysColorFallback, bool inherit) {
    const std::vector<BYTE>* value = FindPresParam(w, id, inherit);
    // A value too short to hold a colour counts as unset and gives the system colour.
    if (!value || value->size() < sizeof(ULONG)) return static_cast<ULONG>(SysColor(sysColorFallback));
    ULONG rgb = 0;
    std::memcpy(&rgb, value->data(), sizeof rgb);
    // Keeps the low 24 bits: a stored 0xFF102030 comes back as 0x102030.
    return rgb & 0xFFFFFF;
}

// Walks records packed end to end, each a header followed by `cb` bytes of value. With an 8-byte
// header and a 4-byte value the next record starts at offset 12. A repeated id keeps its last
// value, and no WM_PRESPARAMCHANGED is sent, unlike in WinSetPresParam.
void SetPresParams(Window* w, const PRESPARAMS* params) {
    if (!params) return;
    const auto* bytes = reinterpret_cast<const BYTE*>(params->aparam);
    ULONG offset = 0;
    constexpr ULONG header = offsetof(PARAM, ab);
    while (offset + header <= params->cb) {
        PARAM p;
        // Copied out because value lengths vary, so a header can start at an address not aligned
        // for PARAM.
        std::memcpy(&p, bytes + offset, header);
        if (offset + header + p.cb > params->cb) break;
        w->presParams[p.id].assign(bytes + offset + header, bytes + offset + header + p.cb);
        offset += header + p.cb;
    }
}

}  // namespace pm::win

using namespace pm::win;

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    LayerLock lock;
    Window* w = Find(hwnd);
    // The desktop, having no parent, is refused. Null data is accepted with length 0 and stores an
    // empty value, which still counts as set and hides an inherited one.
    if (!w || !w->parent || (!pbParam && cbParam > 0)) return FALSE;
    const auto* bytes = static_cast<const BYTE*>(pbParam);
    w->presParams[id].assign(bytes, bytes + cbParam);
    NotifyChanged(w, id);
    return TRUE;
}

ULONG WinQueryPresParam(HWND hwnd, ULONG idAttrType1, ULONG idAttrType2, ULONG* pidAttrTypeFound,
                        ULONG cbAttrValueLen, PVOID pAttrValue, ULONG flOptions) {
    LayerLock lock;
    Window* w = Find(hwnd);
    if (!w || !pAttrValue) return 0;
    const bool inherit = !(flOptions & QPF_NOINHERIT);
    ULONG found = 0;
    const std::vector<BYTE>* value = nullptr;
    // The first id is searched along the whole chain before the second is tried, so an inherited
    // idAttrType1 beats the window's own idAttrType2. An id of 0 is skipped.
    for (ULONG id : {idAttrType1, idAttrType2}) {
        if (id && (value = FindPresParam(w, id, inherit))) {
            found = id;
            break;
        }
    }
    // Written even when nothing is found, as 0, so the caller can tell a missing value from an
    // empty one: both return 0 bytes.
    if (pidAttrTypeFound) *pidAttrTypeFound = found;
    if (!value) return 0;
    const ULONG n = std::min<ULONG>(cbAttrValueLen, static_cast<ULONG>(value->size()));
    std::memcpy(pAttrValue, value->data(), n);
    return n;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
    LayerLock lock;
    Window* w = Find(hwnd);
    // Removing a value that was not set returns FALSE and notifies nobody.
    if (!w || !w->parent || !w->presParams.erase(id)) return FALSE;
    NotifyChanged(w, id);
    return TRUE;
}
