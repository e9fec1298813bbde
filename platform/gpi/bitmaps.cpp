// Bitmaps: creating, selecting, making from decoded images, deleting, and copying pels between
// presentation spaces.
#include <algorithm>
#include <array>

#include "gpi/bitmap_image.h"
#include "gpi/objects.h"

using namespace pm::gpi;

namespace {

// Bitmaps are held as 32-bit pels; this bounds what one may cost.
constexpr LONG kMaxBitmapSide = 32767;
// 67,108,864 pels, which at four bytes each is 256 MiB.
constexpr std::int64_t kMaxBitmapPels = std::int64_t{1} << 26;

// The 64-bit parameters keep the product from overflowing. 32767 x 2048 is 67,106,816 pels and
// passes; 32767 x 2049 is 67,139,583 and is refused.
bool AcceptableSize(std::int64_t cx, std::int64_t cy) {
    return cx > 0 && cy > 0 && cx <= kMaxBitmapSide && cy <= kMaxBitmapSide && cx * cy <= kMaxBitmapPels;
}

// The count does not affect how pels are stored; it is kept for GpiQueryBitmapInfoHeader to
// report.
bool AcceptableBitCount(USHORT bits) {
    constexpr std::array<USHORT, 6> known{1, 4, 8, 16, 24, 32};
    return std::find(known.begin(), known.end(), bits) != known.end();
}

// Copies a source rectangle (surface coordinates) into a target rectangle of a PS.
LONG Transfer(PresentationSpace& target, const Surface& source, const RECTL& sourceRect, const RECTL& targetRect) {
    // Reversed rectangles are refused, while empty ones with equal edges pass on to CopyPixels.
    if (targetRect.xRight < targetRect.xLeft || targetRect.yTop < targetRect.yBottom ||
        sourceRect.xRight < sourceRect.xLeft || sourceRect.yTop < sourceRect.yBottom) {
        return GPI_ERROR;
    }
    const std::optional<Canvas> canvas = CanvasOf(target);
    if (!canvas) return GPI_ERROR;
    CopyPixels(*canvas, targetRect, source, sourceRect);
    return GPI_OK;
}

// Common path of both WinDrawBitmap forms. A null source rectangle means the whole bitmap, and
// flags other than DBM_STRETCH are refused.
BOOL DrawBitmap(HPS hps, HBITMAP hbm, const RECTL* prclSrc, ULONG fl, const POINTL& lowerLeft,
                const RECTL* stretchedTo) {
    if ((fl & ~DBM_STRETCH) != 0 || (prclSrc != nullptr && !InRange(*prclSrc)) || !InRange(lowerLeft) ||
        (stretchedTo != nullptr && !InRange(*stretchedTo))) {
        return FALSE;
    }
    // Held to the end of the function, because the pointers found below refer to objects in the
    // shared table.
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    const Bitmap* bitmap = Objects().FindBitmap(hbm);
    if (ps == nullptr || bitmap == nullptr) return FALSE;
    const RECTL source = prclSrc != nullptr ? *prclSrc : RECTL{0, 0, bitmap->image.width, bitmap->image.height};
    // Without stretching the target takes the size of the source: {10, 0, 30, 15} drawn at (100,
    // 50) fills {100, 50, 120, 65}.
    const RECTL target = (fl & DBM_STRETCH) != 0 && stretchedTo != nullptr
                             ? *stretchedTo
                             : RECTL{lowerLeft.x, lowerLeft.y, lowerLeft.x + (source.xRight - source.xLeft),
                                     lowerLeft.y + (source.yTop - source.yBottom)};
    return Transfer(*ps, bitmap->image, source, target) == GPI_OK ? TRUE : FALSE;
}

}  // namespace

HBITMAP GpiCreateBitmap(HPS hps, const BITMAPINFOHEADER2* pbmpNew, ULONG flOptions, const BYTE*, const void*) {
    // Only the fields in the first 16 bytes are read, so a short old-style header is enough.
    if (pbmpNew == nullptr || pbmpNew->cbFix < 16 || flOptions != 0 || pbmpNew->cPlanes != 1 ||
        !AcceptableBitCount(pbmpNew->cBitCount) || !AcceptableSize(pbmpNew->cx, pbmpNew->cy)) {
        return NULLHANDLE;
    }
    auto lock = Objects().Hold();
    // The presentation space only has to exist; the new bitmap is not selected into it.
    if (Objects().FindPS(hps) == nullptr) return NULLHANDLE;
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->image.Resize(static_cast<int>(pbmpNew->cx), static_cast<int>(pbmpNew->cy));
    bitmap->bitCount = pbmpNew->cBitCount;
    return Objects().Add(std::move(bitmap));
}

// A selection is recorded on both sides, in the presentation space and in the bitmap's selectedIn,
// and the two must change together. A NULLHANDLE bitmap just deselects; the result is the handle
// selected before.
HBITMAP GpiSetBitmap(HPS hps, HBITMAP hbm) {
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr || ps->IsWindow()) return HBM_ERROR;
    Bitmap* next = nullptr;
    if (hbm != NULLHANDLE) {
        next = Objects().FindBitmap(hbm);
        // A bitmap may be selected in one presentation space at a time; selecting it again into
        // the same one is allowed.
        if (next == nullptr || (next->selectedIn != NULLHANDLE && next->selectedIn != hps)) return HBM_ERROR;
    }
    const HBITMAP previous = ps->bitmap;
    // The old mark is cleared before the new one is set. When both are the same bitmap, the
    // reverse order would leave it selected but marked free, and GpiDeleteBitmap would then remove
    // it.
    if (Bitmap* old = Objects().FindBitmap(previous)) old->selectedIn = NULLHANDLE;
    if (next != nullptr) next->selectedIn = hps;
    ps->bitmap = hbm;
    return previous;
}

BOOL GpiDeleteBitmap(HBITMAP hbm) {
    auto lock = Objects().Hold();
    const Bitmap* bitmap = Objects().FindBitmap(hbm);
    // A selected bitmap is refused, as its presentation space still holds the handle; GpiSetBitmap
    // has to deselect it first.
    if (bitmap == nullptr || bitmap->selectedIn != NULLHANDLE) return FALSE;
    Objects().RemoveBitmap(hbm);
    return TRUE;
}

HBITMAP pm::gpi::BitmapFromImage(HPS hps, const Surface& image, LONG lWidth, LONG lHeight) {
    auto lock = Objects().Hold();
    if (Objects().FindPS(hps) == nullptr) return NULLHANDLE;
    // Each side falls back on its own and is not scaled in proportion: a 32 x 16 image asked for
    // with width 64 and height 0 becomes 64 x 16. Negative values count as 0.
    const LONG width = lWidth > 0 ? lWidth : image.width;
    const LONG height = lHeight > 0 ? lHeight : image.height;
    // The image is tested separately, because a requested size would hide that it is empty.
    if (!AcceptableSize(width, height) || image.width <= 0 || image.height <= 0) return NULLHANDLE;

    auto bitmap = std::make_unique<Bitmap>();
    bitmap->image.Resize(width, height);
    const RECTL whole{0, 0, width, height};
    // The canvas gets a span over `whole`, not a copy, so that rectangle has to live until the
    // copy is done.
    CopyPixels(Canvas(bitmap->image, {0, 0}, std::span(&whole, 1)), whole, image, {0, 0, image.width, image.height});
    return Objects().Add(std::move(bitmap));
}

BOOL GpiQueryBitmapInfoHeader(HBITMAP hbm, BITMAPINFOHEADER2* pbmpData) {
    // The caller sets cbFix beforehand; the four fields filled in below end at byte 16.
    if (pbmpData == nullptr || pbmpData->cbFix < 16) return FALSE;
    auto lock = Objects().Hold();
    const Bitmap* bitmap = Objects().FindBitmap(hbm);
    if (bitmap == nullptr) return FALSE;
    pbmpData->cx = static_cast<ULONG>(bitmap->image.width);
    pbmpData->cy = static_cast<ULONG>(bitmap->image.height);
    pbmpData->cPlanes = 1;
    pbmpData->cBitCount = bitmap->bitCount;
    return TRUE;
}

LONG GpiBitBlt(HPS hpsTarget, HPS hpsSource, LONG lCount, const POINTL* aptlPoints, LONG lRop, ULONG flOptions) {
    // The points are two target corners, then the source's lower left, then optionally its upper
    // right.
    if (lRop != ROP_SRCCOPY || (lCount != 3 && lCount != 4) || aptlPoints == nullptr || (flOptions & ~BBO_IGNORE) != 0) {
        return GPI_ERROR;
    }
    const std::span points(aptlPoints, static_cast<std::size_t>(lCount));
    if (!std::all_of(points.begin(), points.end(), [](const POINTL& p) { return InRange(p); })) return GPI_ERROR;
    auto lock = Objects().Hold();
    PresentationSpace* target = Objects().FindPS(hpsTarget);
    PresentationSpace* source = Objects().FindPS(hpsSource);
    if (target == nullptr || source == nullptr) return GPI_ERROR;
    const std::optional<Canvas> from = CanvasOf(*source);
    if (!from) return GPI_ERROR;

    const RECTL targetRect{points[0].x, points[0].y, points[1].x, points[1].y};
    const POINTL s = points[2];
    // With three points the source takes the target's size: target (10, 10)-(50, 30) and source
    // point (5, 5) give {5, 5, 45, 25}. With four the sizes may differ.
    const RECTL sourceRect = lCount == 4 ? RECTL{s.x, s.y, points[3].x, points[3].y}
                                         : RECTL{s.x, s.y, s.x + (targetRect.xRight - targetRect.xLeft),
                                                 s.y + (targetRect.yTop - targetRect.yBottom)};
    // The source rectangle is in the coordinates of its presentation space; adding the canvas
    // origin turns it into surface coordinates, which Transfer expects. DrawBitmap needs no such
    // step, since its rectangle already refers to the bitmap's image.
    return Transfer(*target, *from->surface, Offset(sourceRect, from->origin), targetRect);
}

BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* prclSrc, const POINTL* pptlDst, LONG, LONG, ULONG fl) {
    if (pptlDst == nullptr) return FALSE;
    // When stretching, pptlDst has to point at two points; otherwise only the first is read.
    if ((fl & DBM_STRETCH) != 0) {
        // The two points are the target's corners.
        const RECTL target{pptlDst[0].x, pptlDst[0].y, pptlDst[1].x, pptlDst[1].y};
        return DrawBitmap(hpsDst, hbm, prclSrc, fl, pptlDst[0], &target);
    }
    return DrawBitmap(hpsDst, hbm, prclSrc, fl, *pptlDst, nullptr);
}

BOOL WinDrawBitmap(HPS hpsDst, HBITMAP hbm, const RECTL* prclSrc, const RECTL* prclDst, LONG, LONG, ULONG fl) {
    if (prclDst == nullptr) return FALSE;
    // Without DBM_STRETCH only the lower left corner counts, and the size comes from the source.
    return DrawBitmap(hpsDst, hbm, prclSrc, fl, {prclDst->xLeft, prclDst->yBottom}, prclDst);
}
