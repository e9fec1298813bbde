// Drag information blocks: the DRAGINFO record with its DRAGITEM records right behind it, as
// the callers index them; each block is known here until its last user frees it, so a stale or
// repeated free is refused instead of touching freed memory.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <vector>

#include "drag/draginfo_users.h"

namespace pm::drag {
namespace {

// The byte array owns the memory of record and items together, so dropping a Block frees both. The
// count starts at 1 for the caller that allocates.
struct Block {
    std::unique_ptr<std::byte[]> bytes;
    int users = 1;
};

struct Blocks {
    std::mutex mutex;
    // Keyed by the address of the record. A lookup compares pointer values alone, so a stale
    // pointer is refused without being read.
    std::map<const DRAGINFO*, Block> live;
};

Blocks& TheBlocks() {
    static Blocks blocks;
    return blocks;
}

DRAGITEM* ItemsOf(DRAGINFO* info) { return reinterpret_cast<DRAGITEM*>(reinterpret_cast<std::byte*>(info) + sizeof(DRAGINFO)); }

// The strings the items name; each only once, as a caller may share one handle between items.
void DeleteItemStrings(DRAGINFO* info) {
    std::vector<HSTR> handles;
    for (const DRAGITEM& item : std::span(ItemsOf(info), info->cditem)) {
        for (HSTR h : {item.hstrType, item.hstrRMF, item.hstrContainerName, item.hstrSourceName, item.hstrTargetName}) {
            if (h != NULLHANDLE && std::find(handles.begin(), handles.end(), h) == handles.end()) handles.push_back(h);
        }
    }
    for (HSTR h : handles) DrgDeleteStrHandle(h);
}

}  // namespace

static_assert(sizeof(DRAGINFO) % alignof(DRAGITEM) == 0, "the items follow the record aligned");

bool IsLiveDraginfo(const DRAGINFO* info) {
    std::lock_guard lock(TheBlocks().mutex);
    return TheBlocks().live.contains(info);
}

// An unknown block is ignored. Raising the count from 1 to 2 means that two DrgFreeDraginfo calls
// are needed.
void AddDraginfoUser(DRAGINFO* info) {
    std::lock_guard lock(TheBlocks().mutex);
    if (auto it = TheBlocks().live.find(info); it != TheBlocks().live.end()) ++it->second.users;
}

}  // namespace pm::drag

using pm::drag::IsLiveDraginfo;

PDRAGINFO DrgAllocDraginfo(ULONG cditem) {
    // cditem is stored in a USHORT, so 65535 items is the limit; 65536 would be cut to 0 by the
    // cast below.
    if (cditem == 0 || cditem > 0xFFFF) return nullptr;
    const std::size_t size = sizeof(DRAGINFO) + std::size_t{cditem} * sizeof(DRAGITEM);
    auto bytes = std::make_unique<std::byte[]>(size);
    auto* info = new (bytes.get()) DRAGINFO;
    info->cditem = static_cast<USHORT>(cditem);
    std::uninitialized_default_construct_n(pm::drag::ItemsOf(info), cditem);
    auto& blocks = pm::drag::TheBlocks();
    std::lock_guard lock(blocks.mutex);
    // Moving the pointer leaves the bytes where they are, so `info` stays valid as key and as
    // result.
    blocks.live.emplace(info, pm::drag::Block{std::move(bytes), 1});
    return info;
}

BOOL DrgFreeDraginfo(PDRAGINFO pdinfo) {
    // Declared outside the locked scope so that the bytes outlive the map entry: the item strings
    // are still read from them below, and they are freed on return.
    pm::drag::Block gone;
    {
        auto& blocks = pm::drag::TheBlocks();
        std::lock_guard lock(blocks.mutex);
        auto it = blocks.live.find(pdinfo);
        if (it == blocks.live.end()) return FALSE;
        // With two users the first call goes from 2 to 1 and leaves the block and its strings
        // intact; the second reaches 0.
        if (--it->second.users > 0) return TRUE;
        gone = std::move(it->second);
        blocks.live.erase(it);
    }
    pm::drag::DeleteItemStrings(pdinfo);
    return TRUE;
}

BOOL DrgAccessDraginfo(PDRAGINFO pdinfo) { return IsLiveDraginfo(pdinfo) ? TRUE : FALSE; }

BOOL DrgSetDragitem(PDRAGINFO pdinfo, PDRAGITEM pditem, ULONG cbBuffer, ULONG iItem) {
    // The liveness test stands before the read of cditem, which would otherwise touch freed
    // memory.
    if (!pditem || cbBuffer < sizeof(DRAGITEM) || !IsLiveDraginfo(pdinfo) || iItem >= pdinfo->cditem) return FALSE;
    // The string handles are copied as numbers; the block deletes them when its last user frees
    // it.
    pm::drag::ItemsOf(pdinfo)[iItem] = *pditem;
    return TRUE;
}

PDRAGITEM DrgQueryDragitemPtr(PDRAGINFO pdinfo, ULONG i) {
    if (!IsLiveDraginfo(pdinfo) || i >= pdinfo->cditem) return nullptr;
    return &pm::drag::ItemsOf(pdinfo)[i];
}

ULONG DrgQueryDragitemCount(PDRAGINFO pdinfo) { return IsLiveDraginfo(pdinfo) ? pdinfo->cditem : 0; }
