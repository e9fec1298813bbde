// GpiLoadBitmap: a bitmap resource of a module, decoded by the registry, made into a bitmap.
#include "gpi/bitmap_image.h"
#include "pm/gpi.h"
#include "resources/registry.h"

HBITMAP GpiLoadBitmap(HPS hps, HMODULE hmod, ULONG ulBitmapId, LONG lWidth, LONG lHeight) {
    if (lWidth < 0 || lHeight < 0) return NULLHANDLE;
    const pm::gpi::Surface* resource = pm::res::FindBitmap(hmod, ulBitmapId);
    if (resource == nullptr) return NULLHANDLE;
    return pm::gpi::BitmapFromImage(hps, *resource, lWidth, lHeight);
}
