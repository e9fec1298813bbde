// WC_STATIC: text statics.
#include <string>

#include "control_classes.h"
#include "control_data.h"
#include "paint.h"
#include "pm/static.h"
#include "window_text.h"
#include "wrapped_text.h"

namespace pm::ctl {
namespace {

// The style bits handed on to DrawLines; the rest of the window style is masked off.
constexpr ULONG kTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_MNEMONIC | DT_WORDBREAK;

// Paints from the window's current text, style and colours. The background is filled before the
// type is checked, so an empty static or one of another type still erases its area.
void Paint(HWND hwnd) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    Fill(paint.Ps(), rect, PresRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND));
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    const std::string text = WindowText(hwnd);
    if ((style & 0x003F) != SS_TEXT || text.empty()) return;
    FONTMETRICS metrics;
    GpiQueryFontMetrics(paint.Ps(), sizeof metrics, &metrics);
    const LONG lineHeight = metrics.lMaxAscender + metrics.lMaxDescender;
    const bool wrap = (style & DT_WORDBREAK) != 0;
    // Without word break only the text up to the first CR or LF is shown: "one\r\ntwo" draws
    // "one". That view points into text, which must therefore outlive the drawing.
    const auto lines = wrap ? WrapLines(paint.Ps(), text, rect.xRight - rect.xLeft, (style & DT_MNEMONIC) != 0)
                            : std::vector<std::string_view>{std::string_view(text).substr(0, text.find_first_of("\r\n"))};
    // A disabled text is greyed as the disabled controls beside it are.
    const std::uint32_t ink = WinIsWindowEnabled(hwnd) ? PresRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT) : SysRgb(SYSCLR_BUTTONDARK);
    DrawLines(paint.Ps(), lines, rect, lineHeight, ink, style & kTextFlags);
}

MRESULT StaticWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return nullptr;
    case WM_SETWINDOWPARAMS: {
        // The default procedure handles the new parameters first; the repaint is asked for
        // afterwards and its result passed back unchanged.
        const MRESULT result = WinDefWindowProc(hwnd, msg, mp1, mp2);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    // The ink depends on the enabled state, so a change needs a repaint.
    case WM_ENABLE: WinInvalidateRect(hwnd, nullptr, FALSE); return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_PRESPARAMCHANGED: WinInvalidateRect(hwnd, nullptr, FALSE); return nullptr;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// No window words are reserved, since this class keeps no record of its own.
void RegisterStaticClass() { WinRegisterClass(NULLHANDLE, WC_STATIC, StaticWndProc, 0, 0); }

}  // namespace pm::ctl
