// WC_STATIC: text statics.
#include <string>

#include "controls/common/control_data.h"
#include "controls/common/paint.h"
#include "controls/common/wrapped_text.h"
#include "controls/register.h"
#include "pm/static.h"

namespace pm::ctl {
namespace {

constexpr ULONG kTextFlags = DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM | DT_MNEMONIC | DT_WORDBREAK;

std::string TextOf(HWND hwnd) {
    std::string text(static_cast<std::size_t>(WinQueryWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(WinQueryWindowText(hwnd, static_cast<LONG>(text.size()), text.data())));
    return text;
}

void Paint(HWND hwnd) {
    const PaintScope paint(hwnd);
    if (!paint) return;
    RECTL rect;
    WinQueryWindowRect(hwnd, &rect);
    Fill(paint.Ps(), rect, PresRgb(hwnd, PP_BACKGROUNDCOLOR, SYSCLR_DIALOGBACKGROUND));
    const ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    const std::string text = TextOf(hwnd);
    if ((style & 0x003F) != SS_TEXT || text.empty()) return;
    FONTMETRICS metrics;
    GpiQueryFontMetrics(paint.Ps(), sizeof metrics, &metrics);
    const LONG lineHeight = metrics.lMaxAscender + metrics.lMaxDescender;
    const bool wrap = (style & DT_WORDBREAK) != 0;
    const auto lines = wrap ? WrapLines(paint.Ps(), text, rect.xRight - rect.xLeft, (style & DT_MNEMONIC) != 0)
                            : std::vector<std::string_view>{std::string_view(text).substr(0, text.find_first_of("\r\n"))};
    DrawLines(paint.Ps(), lines, rect, lineHeight, PresRgb(hwnd, PP_FOREGROUNDCOLOR, SYSCLR_WINDOWTEXT), style & kTextFlags);
}

MRESULT StaticWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return nullptr;
    case WM_SETWINDOWPARAMS: {
        const MRESULT result = WinDefWindowProc(hwnd, msg, mp1, mp2);
        WinInvalidateRect(hwnd, nullptr, FALSE);
        return result;
    }
    case WM_PRESPARAMCHANGED: WinInvalidateRect(hwnd, nullptr, FALSE); return nullptr;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterStaticClass() { WinRegisterClass(NULLHANDLE, WC_STATIC, StaticWndProc, 0, 0); }

}  // namespace pm::ctl
