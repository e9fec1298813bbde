/*
 * Shares loaded bitmaps by counting their uses in one process-wide list. A load looks for an entry
 * with the same id and size, a release finds the entry by its handle, so each successful load
 * needs one release.
 */
#include "controls/bitmap_cache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

struct BitmapCacheEntry {
    ULONG ResourceId = 0;
    std::uint16_t Uses = 0;
    HBITMAP Bitmap = NULLHANDLE;
    LONG Width = 0;  // the size asked for
    LONG Height = 0;
};

// In the order the bitmaps were first loaded.
std::vector<BitmapCacheEntry>& BitmapCache() {
    static std::vector<BitmapCacheEntry> cache;
    return cache;
}

}  // namespace

HBITMAP LoadCachedBitmap(ULONG resourceId, HPS ps, LONG width, LONG height) {
    if (resourceId == 0) return NULLHANDLE;
    auto& cache = BitmapCache();
    const auto found = std::find_if(cache.begin(), cache.end(), [&](const BitmapCacheEntry& e) {
        return e.ResourceId == resourceId && e.Width == width && e.Height == height;
    });
    if (found != cache.end()) {
        ++found->Uses;
        return found->Bitmap;
    }
    const HBITMAP bitmap = GpiLoadBitmap(ps, NULLHANDLE, resourceId, width, height);
    // A failed load leaves no entry, so the next request for this id tries again.
    if (bitmap == NULLHANDLE) return NULLHANDLE;
    cache.push_back({resourceId, 1, bitmap, width, height});
    return bitmap;
}

void ReleaseCachedBitmap(HBITMAP bitmap) {
    if (bitmap == NULLHANDLE) return;
    auto& cache = BitmapCache();
    const auto found =
        std::find_if(cache.begin(), cache.end(), [&](const BitmapCacheEntry& e) { return e.Bitmap == bitmap; });
    if (found == cache.end()) {
        GpiDeleteBitmap(bitmap);
        return;
    }
    // Two buttons with one picture bring Uses to 2: the first release leaves 1, the second reaches
    // 0 and deletes the bitmap.
    if (--found->Uses > 0) return;
    GpiDeleteBitmap(bitmap);
    cache.erase(found);
}
