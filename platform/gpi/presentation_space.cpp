// Device contexts, presentation spaces (memory and window) and their drawing attributes.
#include <cstring>

#include "gpi/font.h"
#include "gpi/objects.h"
#include "gpi/window_ps.h"

namespace pm::gpi {
namespace {

// A name that cannot be parsed and a font that cannot be opened both lead to the default font, so
// a bad name is not an error for the caller.
std::shared_ptr<Font> FontOfName(const std::string& fontNameSize) {
    if (const std::optional<FontRequest> request = ParseFontNameSize(fontNameSize)) {
        if (std::shared_ptr<Font> font = Font::Open(*request)) return font;
    }
    // The dereference relies on kDefaultFontNameSize being text that ParseFontNameSize accepts.
    return Font::Open(*ParseFontNameSize(kDefaultFontNameSize));
}

}  // namespace

HPS CreateWindowPS(const WindowPSParams& params) {
    if (params.target == nullptr) return NULLHANDLE;
    auto lock = Objects().Hold();
    auto ps = std::make_unique<PresentationSpace>();
    // The surface is borrowed: it must outlive the PS, which keeps a plain pointer to it.
    ps->window = params.target;
    ps->origin = params.origin;
    ps->windowClip = params.clip;
    // The low 24 bits are kept as RGB, so 0xFF102030 becomes 0x102030.
    ps->defaults = {params.foreground & 0xFFFFFF, params.background & 0xFFFFFF};
    ps->defaultFont = FontOfName(params.fontNameSize);
    return Objects().Add(std::move(ps));
}

void DestroyWindowPS(HPS hps) {
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    // A memory PS is left alone here, just as GpiDestroyPS refuses a window PS, because that one
    // has links to a device context and a bitmap to undo.
    if (ps != nullptr && ps->IsWindow()) Objects().Remove(hps);
}

void SetWindowPSFont(HPS hps, const std::string& fontNameSize) {
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps != nullptr && ps->IsWindow()) ps->defaultFont = FontOfName(fontNameSize);
}

}  // namespace pm::gpi

using namespace pm::gpi;

HDC DevOpenDC(HAB, LONG lType, PCSZ, LONG, PVOID, HDC) {
    if (lType != OD_MEMORY) return NULLHANDLE;
    auto lock = Objects().Hold();
    return Objects().Add(std::make_unique<DeviceContext>());
}

LONG DevCloseDC(HDC hdc) {
    auto lock = Objects().Hold();
    const DeviceContext* dc = Objects().FindDC(hdc);
    // A device context still tied to a PS cannot be closed; GpiDestroyPS has to run first and
    // clear the tie.
    if (dc == nullptr || dc->ps != NULLHANDLE) return DEV_ERROR;
    Objects().RemoveDC(hdc);
    return DEV_OK;
}

HPS GpiCreatePS(HAB, HDC hdc, SIZEL*, ULONG flOptions) {
    if ((flOptions & GPIA_ASSOC) == 0) return NULLHANDLE;
    auto lock = Objects().Hold();
    DeviceContext* dc = Objects().FindDC(hdc);
    // A device context carries one PS at a time, so a second create on it fails until the first PS
    // is destroyed.
    if (dc == nullptr || dc->ps != NULLHANDLE) return NULLHANDLE;
    auto ps = std::make_unique<PresentationSpace>();
    ps->dc = hdc;
    ps->defaultFont = FontOfName(std::string(kDefaultFontNameSize));
    // The link is kept on both sides: ps->dc lets GpiDestroyPS find the context, and dc->ps blocks
    // closing it or reusing it.
    dc->ps = Objects().Add(std::move(ps));
    return dc->ps;
}

BOOL GpiDestroyPS(HPS hps) {
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr || ps->IsWindow()) return FALSE;
    // Both links are cleared before Remove, which frees the PS that ps points to. Afterwards the
    // bitmap no longer counts as selected, and the device context can be closed or given a new PS.
    if (Bitmap* bitmap = Objects().FindBitmap(ps->bitmap)) bitmap->selectedIn = NULLHANDLE;
    if (DeviceContext* dc = Objects().FindDC(ps->dc)) dc->ps = NULLHANDLE;
    Objects().Remove(hps);
    return TRUE;
}

BOOL GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG, LONG lCount, LONG*) {
    // Only whole modes are offered: RGB, or the default index table; no loaded entries.
    if ((lFormat != LCOLF_RGB && lFormat != LCOLF_INDRGB) || lCount != 0) return FALSE;
    // Going back to the index table must be asked for with LCOL_RESET; RGB mode needs no such
    // flag.
    if (lFormat == LCOLF_INDRGB && (flOptions & LCOL_RESET) == 0) return FALSE;
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr) return FALSE;
    const bool rgb = lFormat == LCOLF_RGB;
    // Asking for the mode already in force keeps the current colours.
    if (rgb != ps->rgb) {
        // A value of the old mode means something else in the new one.
        ps->color = ps->backColor = CLR_DEFAULT;
        ps->rgb = rgb;
    }
    return TRUE;
}

namespace {

// The value is stored as given, not as the RGB it resolves to, so the query calls return what was
// set and drawing resolves it afresh. One that does not resolve in the PS's present mode is
// refused and the old colour stays.
BOOL SetColor(HPS hps, LONG value, ColorRole role) {
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    if (ps == nullptr || !ColorArgument(*ps, value, role)) return FALSE;
    (role == ColorRole::Foreground ? ps->color : ps->backColor) = value;
    return TRUE;
}

// Reads one attribute under the lock. The caller supplies the failure value because the queries do
// not share one.
template <typename Read>
LONG Query(HPS hps, LONG failure, Read read) {
    auto lock = Objects().Hold();
    const PresentationSpace* ps = Objects().FindPS(hps);
    return ps == nullptr ? failure : read(*ps);
}

// The write step checks its value before storing it and returns false to refuse, so a failed call
// leaves the attribute unchanged.
template <typename Write>
BOOL Update(HPS hps, Write write) {
    auto lock = Objects().Hold();
    PresentationSpace* ps = Objects().FindPS(hps);
    return ps != nullptr && write(*ps) ? TRUE : FALSE;
}

}  // namespace

BOOL GpiSetColor(HPS hps, LONG lColor) { return SetColor(hps, lColor, ColorRole::Foreground); }
BOOL GpiSetBackColor(HPS hps, LONG lColor) { return SetColor(hps, lColor, ColorRole::Background); }
LONG GpiQueryColor(HPS hps) {
    return Query(hps, CLR_ERROR, [](const PresentationSpace& ps) { return ps.color; });
}
LONG GpiQueryBackColor(HPS hps) {
    return Query(hps, CLR_ERROR, [](const PresentationSpace& ps) { return ps.backColor; });
}

BOOL GpiSetMix(HPS hps, LONG lMixMode) {
    return Update(hps, [&](PresentationSpace& ps) {
        // The range is wider than what MixOf tells apart: modes other than FM_XOR and
        // FM_LEAVEALONE are stored and reported back, but draw as overpaint.
        if (lMixMode < FM_DEFAULT || lMixMode > FM_LEAVEALONE) return false;
        ps.mix = lMixMode;
        return true;
    });
}

LONG GpiQueryMix(HPS hps) {
    return Query(hps, GPI_ALTERROR, [](const PresentationSpace& ps) { return ps.mix; });
}

BOOL GpiSetBackMix(HPS hps, LONG lMixMode) {
    return Update(hps, [&](PresentationSpace& ps) {
        if (lMixMode < BM_DEFAULT || lMixMode > BM_LEAVEALONE) return false;
        ps.backMix = lMixMode;
        return true;
    });
}

BOOL GpiSetLineType(HPS hps, LONG lLineType) {
    return Update(hps, [&](PresentationSpace& ps) {
        // Types between the two ends are accepted and stored, though Line asks for dots with
        // LINETYPE_DOT alone.
        if (lLineType < LINETYPE_DEFAULT || lLineType > LINETYPE_DOT) return false;
        ps.lineType = lLineType;
        return true;
    });
}
