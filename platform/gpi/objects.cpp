/*
 * Keeps the graphics objects and turns the state of a presentation space into what the rasterizer
 * takes. The registry owns the objects, and its lookups hand out plain pointers, so a caller holds
 * the lock for as long as it uses one. A drawing call finds its PS, gets a target from CanvasOf,
 * then resolves colours and mix through the helpers at the end.
 */
#include "gpi/objects.h"

namespace pm::gpi {
namespace {

// The low two bits of a handle tell its kind, so a handle of one kind never finds another's.
constexpr unsigned kKindPS = 1;
constexpr unsigned kKindDC = 2;
constexpr unsigned kKindBitmap = 3;

// The pointer survives later insertions, as the map moves only the unique_ptr's node links and not
// the object; it ends with the removal of its handle.
template <typename T>
T* Find(std::unordered_map<LHANDLE, std::unique_ptr<T>>& map, LHANDLE handle) {
    const auto it = map.find(handle);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

// The kind bits are never zero, so neither is a handle. If the first object is a PS it gets (1 <<
// 2) | 1 = 5; a bitmap added next gets (2 << 2) | 3 = 11.
LHANDLE Registry::NextHandle(unsigned kind) { return static_cast<LHANDLE>((++serial_ << 2) | kind); }

HPS Registry::Add(std::unique_ptr<PresentationSpace> ps) {
    const HPS handle = NextHandle(kKindPS);
    spaces_.emplace(handle, std::move(ps));
    return handle;
}

HDC Registry::Add(std::unique_ptr<DeviceContext> dc) {
    const HDC handle = NextHandle(kKindDC);
    contexts_.emplace(handle, std::move(dc));
    return handle;
}

HBITMAP Registry::Add(std::unique_ptr<Bitmap> bitmap) {
    const HBITMAP handle = NextHandle(kKindBitmap);
    bitmaps_.emplace(handle, std::move(bitmap));
    return handle;
}

PresentationSpace* Registry::FindPS(HPS hps) { return Find(spaces_, hps); }
DeviceContext* Registry::FindDC(HDC hdc) { return Find(contexts_, hdc); }
Bitmap* Registry::FindBitmap(HBITMAP hbm) { return Find(bitmaps_, hbm); }

Registry& Objects() {
    static Registry registry;
    return registry;
}

bool InRange(const POINTL& p) {
    return p.x > -kMaxCoordinate && p.x < kMaxCoordinate && p.y > -kMaxCoordinate && p.y < kMaxCoordinate;
}

bool InRange(const RECTL& r) { return InRange(POINTL{r.xLeft, r.yBottom}) && InRange(POINTL{r.xRight, r.yTop}); }

std::optional<Canvas> CanvasOf(PresentationSpace& ps) {
    if (ps.IsWindow()) return Canvas(*ps.window, ps.origin, ps.windowClip);
    // The bitmap is looked up by handle on each call, so one that has since been removed yields no
    // canvas.
    Bitmap* bitmap = Objects().FindBitmap(ps.bitmap);
    if (bitmap == nullptr) return std::nullopt;
    const RECTL whole{0, 0, bitmap->image.width, bitmap->image.height};
    return Canvas(bitmap->image, {0, 0}, std::span(&whole, 1));
}

std::uint32_t ForegroundOf(const PresentationSpace& ps) {
    return ResolveColor(ps.color, ps.rgb, ps.defaults, ColorRole::Foreground).value_or(ps.defaults.foreground);
}

std::uint32_t BackgroundOf(const PresentationSpace& ps) {
    return ResolveColor(ps.backColor, ps.rgb, ps.defaults, ColorRole::Background).value_or(ps.defaults.background);
}

Mix MixOf(const PresentationSpace& ps) {
    switch (ps.mix) {
        case FM_XOR: return Mix::Xor;
        case FM_LEAVEALONE: return Mix::LeaveAlone;
        default: return Mix::Overpaint;
    }
}

std::optional<std::uint32_t> ColorArgument(const PresentationSpace& ps, LONG value, ColorRole role) {
    return ResolveColor(value, ps.rgb, ps.defaults, role);
}

}  // namespace pm::gpi
