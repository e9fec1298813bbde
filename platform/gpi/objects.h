// The objects behind the graphics handles: bitmaps, memory device contexts and presentation
// spaces, kept in one registry that checks every handle and serializes every call.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "gpi/color.h"
#include "gpi/raster.h"
#include "gpi/surface.h"
#include "pm/gpi.h"

namespace pm::gpi {

class Font;

struct Bitmap {
    Surface image;
    USHORT bitCount = 32;
    HPS selectedIn = NULLHANDLE;
};

struct DeviceContext {
    HPS ps = NULLHANDLE;   // the associated presentation space, if any
};

struct PresentationSpace {
    // A memory PS draws into the bitmap selected into it; a window PS into the window's part of
    // a framebuffer.
    HDC dc = NULLHANDLE;
    HBITMAP bitmap = NULLHANDLE;
    Surface* window = nullptr;
    POINTL origin;                  // window PS: its (0, 0) in framebuffer coordinates
    std::vector<RECTL> windowClip;  // window PS: framebuffer coordinates

    ColorDefaults defaults;
    bool rgb = false;
    LONG color = CLR_DEFAULT;
    LONG backColor = CLR_DEFAULT;
    LONG mix = FM_DEFAULT;
    LONG backMix = BM_DEFAULT;
    LONG lineType = LINETYPE_DEFAULT;
    POINTL position;

    std::shared_ptr<Font> defaultFont;
    std::map<LONG, std::shared_ptr<Font>> logicalFonts;
    LONG charSet = LCID_DEFAULT;

    bool IsWindow() const { return window != nullptr; }
};

class Registry {
public:
    // Held by every entry point for the whole call.
    std::unique_lock<std::recursive_mutex> Hold() { return std::unique_lock(mutex_); }

    HPS Add(std::unique_ptr<PresentationSpace> ps);
    HDC Add(std::unique_ptr<DeviceContext> dc);
    HBITMAP Add(std::unique_ptr<Bitmap> bitmap);

    PresentationSpace* FindPS(HPS hps);
    DeviceContext* FindDC(HDC hdc);
    Bitmap* FindBitmap(HBITMAP hbm);

    void Remove(HPS hps) { spaces_.erase(hps); }
    void RemoveDC(HDC hdc) { contexts_.erase(hdc); }
    void RemoveBitmap(HBITMAP hbm) { bitmaps_.erase(hbm); }

private:
    LHANDLE NextHandle(unsigned kind);

    std::recursive_mutex mutex_;
    std::uint64_t serial_ = 0;
    std::unordered_map<LHANDLE, std::unique_ptr<PresentationSpace>> spaces_;
    std::unordered_map<LHANDLE, std::unique_ptr<DeviceContext>> contexts_;
    std::unordered_map<LHANDLE, std::unique_ptr<Bitmap>> bitmaps_;
};

Registry& Objects();

// Coordinates beyond this are refused, so that no arithmetic on them can overflow.
constexpr LONG kMaxCoordinate = 1 << 27;
bool InRange(const POINTL& p);
bool InRange(const RECTL& r);

// Where a presentation space draws; nothing for a memory PS without a bitmap.
std::optional<Canvas> CanvasOf(PresentationSpace& ps);
// The PS's colour or back colour as RGB; mixes as the rasterizer knows them.
std::uint32_t ForegroundOf(const PresentationSpace& ps);
std::uint32_t BackgroundOf(const PresentationSpace& ps);
Mix MixOf(const PresentationSpace& ps);
// A colour argument of a call, in the PS's mode.
std::optional<std::uint32_t> ColorArgument(const PresentationSpace& ps, LONG value, ColorRole role);

}  // namespace pm::gpi
