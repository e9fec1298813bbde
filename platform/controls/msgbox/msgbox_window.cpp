/*
 * Runs the client area of a message box from a BoxData record attached to the window.
 * kMessageBoxSetup has to come first: it measures the texts, lays out the box, creates the child
 * controls and attaches the record that painting and input depend on. After that, button presses,
 * keys and the system menu's Close all end in Answer, which writes through the pointer from the
 * request. Nothing here closes the window; RunMessageBox watches that value in its loop and
 * destroys the frame itself.
 */
#include "msgbox_window.h"

#include <algorithm>
#include <memory>

#include "control_classes.h"
#include "control_data.h"
#include "menu_text.h"
#include "msgbox_layout.h"
#include "paint.h"
#include "pm/button.h"
#include "pm/static.h"
#include "text_measure.h"
#include "vector_shapes.h"
#include "wrapped_text.h"

namespace pm::ctl {
namespace {

constexpr ULONG kTextId = 100;

// The buttons and choices lists run in parallel, so an index found in one is used in the other.
// The answer pointer refers to a variable of the requester, which has to live as long as the box
// can still take input.
struct BoxData {
    ULONG style = 0;
    ULONG* answer = nullptr;
    BoxLayout layout;
    std::optional<BoxIcon> icon;
    std::vector<HWND> buttons;
    std::vector<BoxButton> choices;
};

// Zero stands for no answer and is dropped, so Escape or Close in a Yes/No box leaves the modal
// loop running.
void Answer(BoxData& data, ULONG answer) {
    if (answer != 0 && data.answer) *data.answer = answer;
}

BoxContent Measure(HWND client, const BoxRequest& request, const std::vector<BoxButton>& buttons) {
    const TextMeasure measure(client);
    BoxContent content;
    content.icon = IconOf(request.style).has_value();
    const auto lines = WrapLines(measure.Ps(), request.text, kBoxTextWidth, false);
    for (std::string_view line : lines) content.text.cx = std::max(content.text.cx, measure.Width(line, false));
    content.text.cx += 1;   // so that the static breaks the lines just as they were measured
    content.text.cy = measure.LineHeight() * static_cast<LONG>(lines.size());
    for (const BoxButton& button : buttons) content.buttonTextWidths.push_back(measure.Width(button.text));
    return content;
}

HWND Create(HWND client, PCSZ className, PCSZ text, ULONG style, const RECTL& r, ULONG id) {
    return WinCreateWindow(client, className, text, WS_VISIBLE | style, r.xLeft, r.yBottom, r.xRight - r.xLeft,
                           r.yTop - r.yBottom, client, HWND_TOP, id, nullptr, nullptr);
}

MRESULT Setup(HWND client, const BoxRequest& request) {
    auto data = std::make_unique<BoxData>();
    data->style = request.style;
    data->answer = request.answer;
    data->icon = IconOf(request.style);
    data->choices = ButtonsOf(request.style);
    data->layout = LayoutMessageBox(Measure(client, request, data->choices));
    const HWND text = Create(client, WC_STATIC, request.text.c_str(), SS_TEXT | DT_WORDBREAK | DT_LEFT | DT_TOP,
                             data->layout.text, kTextId);
    ULONG paper = SysRgb(SYSCLR_WINDOW);
    // The text control gets the same colour that Paint fills the upper area with, so it does not
    // stand out from it.
    WinSetPresParam(text, PP_BACKGROUNDCOLOR, sizeof paper, &paper);
    const std::size_t preferred = DefaultButtonOf(request.style);
    for (std::size_t i = 0; i < data->choices.size(); ++i) {
        // The window id of each button is its MBID_ value; Command relies on this to turn a press
        // straight into an answer.
        data->buttons.push_back(Create(client, WC_BUTTON, data->choices[i].text, WS_TABSTOP | (i == preferred ? BS_DEFAULT : 0),
                                       data->layout.buttons[i], data->choices[i].answer));
    }
    // Copied out first because the move in the next statement leaves `data` empty.
    const SIZEL size = data->layout.client;
    AttachData(client, std::move(data));
    return MPFROM2SHORT(static_cast<USHORT>(size.cx), static_cast<USHORT>(size.cy));
}

void Paint(HWND client, const BoxData& data) {
    const PaintScope paint(client);
    if (!paint) return;
    const BoxLayout& layout = data.layout;
    const LONG strip = layout.stripHeight;
    Fill(paint.Ps(), {0, strip, layout.client.cx, layout.client.cy}, SysRgb(SYSCLR_WINDOW));
    Fill(paint.Ps(), {0, 0, layout.client.cx, strip}, SysRgb(SYSCLR_DIALOGBACKGROUND));
    // Drawn after both areas because this dividing line lies on the lowest row of the upper one.
    Fill(paint.Ps(), {0, strip, layout.client.cx, strip + 1}, Blend(SysRgb(SYSCLR_DIALOGBACKGROUND), SysRgb(SYSCLR_BUTTONDARK), 0.5));
    if (data.icon) DrawBoxIcon(paint.Ps(), layout.icon, *data.icon);
}

// Moves the focus round the buttons in a ring, starting from the first when none of them has it.
// The second modulo handles steps below zero: from button 0 by -1 with three buttons, (-1 % 3 + 3)
// % 3 = 2. It needs at least one button, which ButtonsOf guarantees.
void MoveFocus(const BoxData& data, int step) {
    const auto count = static_cast<int>(data.buttons.size());
    const auto at = std::find(data.buttons.begin(), data.buttons.end(), WinQueryFocus(HWND_DESKTOP));
    const int from = at == data.buttons.end() ? 0 : static_cast<int>(at - data.buttons.begin());
    WinSetFocus(HWND_DESKTOP, data.buttons[static_cast<std::size_t>(((from + step) % count + count) % count)]);
}

// Reports every key as used, including those that do nothing and key releases, so no key reaches
// the default procedure from here.
MRESULT Char(BoxData& data, MPARAM mp1, MPARAM mp2) {
    const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
    if (key.fs & KC_KEYUP) return MRFROMLONG(TRUE);
    if (key.fs & KC_VIRTUALKEY) {
        switch (key.vkey) {
        case VK_NEWLINE:
        case VK_ENTER: {
            const auto at = std::find(data.buttons.begin(), data.buttons.end(), WinQueryFocus(HWND_DESKTOP));
            // Enter answers with the button that has the focus; the default from the style counts
            // only when the focus is on none of them.
            const std::size_t index = at == data.buttons.end() ? DefaultButtonOf(data.style) : static_cast<std::size_t>(at - data.buttons.begin());
            Answer(data, data.choices[index].answer);
            return MRFROMLONG(TRUE);
        }
        case VK_ESC: Answer(data, EscapeAnswerOf(data.style)); return MRFROMLONG(TRUE);
        case VK_TAB:
        case VK_RIGHT:
        case VK_DOWN: MoveFocus(data, 1); return MRFROMLONG(TRUE);
        case VK_BACKTAB:
        case VK_LEFT:
        case VK_UP: MoveFocus(data, -1); return MRFROMLONG(TRUE);
        default: break;
        }
    }
    // A plain character answers at once through a button's mnemonic, without moving the focus
    // there. Keys that carry no character are kept out of the comparison.
    if (key.chr != 0 && !(key.fs & KC_CTRL)) {
        for (const BoxButton& button : data.choices) {
            if (MnemonicOf(button.text) == FoldCase(key.chr)) {
                Answer(data, button.answer);
                return MRFROMLONG(TRUE);
            }
        }
    }
    return MRFROMLONG(TRUE);
}

MRESULT Command(BoxData& data, MPARAM mp1) {
    const ULONG id = SHORT1FROMMP(mp1);
    for (const BoxButton& button : data.choices) {
        // Commands whose id is not one of this box's buttons are ignored.
        if (button.answer == id) Answer(data, id);
    }
    return nullptr;
}

MRESULT MessageBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Handled before the record is looked up, since this message is what creates it.
    if (msg == kMessageBoxSetup) return Setup(hwnd, *static_cast<const BoxRequest*>(PVOIDFROMMP(mp1)));
    BoxData* data = DataOf<BoxData>(hwnd);
    if (!data) return msg == WM_CLOSE ? nullptr : WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: DetachData<BoxData>(hwnd); return nullptr;
    case WM_PAINT: Paint(hwnd, *data); return nullptr;
    case WM_ERASEBACKGROUND: return nullptr;   // the paint covers everything
    case WM_COMMAND: return Command(*data, mp1);
    case WM_CHAR: return Char(*data, mp1, mp2);
    // The system menu's Close: as Escape; never the default, which would end the program.
    case WM_CLOSE: Answer(*data, EscapeAnswerOf(data->style)); return nullptr;
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

HWND DefaultButtonOfBox(HWND client) {
    const BoxData* data = DataOf<BoxData>(client);
    // There is no record before setup, so asking earlier gives NULLHANDLE.
    return data ? data->buttons[DefaultButtonOf(data->style)] : NULLHANDLE;
}

void RegisterMessageBoxClass() { WinRegisterClass(NULLHANDLE, kMessageBoxClass, MessageBoxWndProc, 0, kControlWords); }

}  // namespace pm::ctl
