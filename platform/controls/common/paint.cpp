/*
 * Gives controls their painting basics: a scope around WM_PAINT, colour lookup and fills, with
 * colours passed as 0xRRGGBB values. PaintScope loads an RGB colour table right after
 * WinBeginPaint, and that is what lets Fill take such a value where a colour index would otherwise
 * stand. Outline is built from four Fill calls.
 */
#include "paint.h"

namespace pm::ctl {
namespace {

std::uint32_t ParamRgb(HWND hwnd, ULONG presParam, LONG sysColor, ULONG flags) {
    ULONG rgb = 0;
    ULONG found = 0;
    // Only an answer of exactly one ULONG counts as a colour; anything else falls through to the
    // system colour. The mask drops the top byte.
    if (WinQueryPresParam(hwnd, presParam, 0, &found, sizeof rgb, &rgb, flags) == sizeof rgb) return rgb & 0xFFFFFF;
    return SysRgb(sysColor);
}

}  // namespace

PaintScope::PaintScope(HWND hwnd) {
    hps_ = WinBeginPaint(hwnd, NULLHANDLE, &update_);
    if (hps_) GpiCreateLogColorTable(hps_, LCOL_RESET, LCOLF_RGB, 0, 0, nullptr);
}

PaintScope::~PaintScope() {
    if (hps_) WinEndPaint(hps_);
}

std::uint32_t SysRgb(LONG sysColor) { return static_cast<std::uint32_t>(WinQuerySysColor(HWND_DESKTOP, sysColor, 0)) & 0xFFFFFF; }


std::uint32_t PresRgb(HWND hwnd, ULONG presParam, LONG sysColor) { return ParamRgb(hwnd, presParam, sysColor, 0); }

std::uint32_t OwnRgb(HWND hwnd, ULONG presParam, LONG sysColor) {
    return ParamRgb(hwnd, presParam, sysColor, QPF_NOINHERIT);
}

void Fill(HPS hps, const RECTL& rect, std::uint32_t rgb) { WinFillRect(hps, &rect, static_cast<LONG>(rgb)); }

void Outline(HPS hps, const RECTL& r, std::uint32_t rgb, LONG width) {
    Fill(hps, {r.xLeft, r.yBottom, r.xRight, r.yBottom + width}, rgb);
    Fill(hps, {r.xLeft, r.yTop - width, r.xRight, r.yTop}, rgb);
    // The side strips leave out the rows already filled above: for 0..10 and width 1 they run from
    // 1 to 9.
    Fill(hps, {r.xLeft, r.yBottom + width, r.xLeft + width, r.yTop - width}, rgb);
    Fill(hps, {r.xRight - width, r.yBottom + width, r.xRight, r.yTop - width}, rgb);
}

RECTL Inset(const RECTL& r, LONG dx, LONG dy) { return {r.xLeft + dx, r.yBottom + dy, r.xRight - dx, r.yTop - dy}; }

bool Intersects(const RECTL& a, const RECTL& b) {
    // Far edges are exclusive, so 0..10 and 10..20 touch without intersecting.
    return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

}  // namespace pm::ctl
