// The "ToolBar" control: a row of bitmap buttons with separators, drawn raised or pressed,
// that turns clicks into WM_COMMAND for its owner, supports buttons acting while held down
// and shows a hint window when the pointer rests on a button.
#pragma once

#include <cstdint>
#include <list>

#include "pm/win.h"
#include "text/text.h"

inline constexpr const char* kToolBarClass = "ToolBar";

// Private messages (mp = message parameter).
// mp1: 1 for a separator, else command (low half) and bitmap id (high half); mp2: hint text
// (copied, may be null). Result: the new ToolButton, or the ToolBarState for a separator.
inline constexpr ULONG TBM_ADDITEM = 0x100D;
// mp1: command (low half); mp2: low byte non-zero hides, zero shows. Result 0.
inline constexpr ULONG TBM_SHOWITEM = 0x100E;
// mp1: a ToolButton of this toolbar, drawn in its state at once. Result 0.
inline constexpr ULONG TBM_DRAWITEM = 0x100F;
// mp1: command (low half) and new bitmap id (high half); mp2: 0 redraws the button now,
// non-zero leaves it for the next repaint. Result 0.
inline constexpr ULONG TBM_SETBITMAP = 0x1010;

// Style bits of the creation data.
inline constexpr std::uint8_t TBS_TOPLINE = 1;     // light line along the top; buttons one pel lower
inline constexpr std::uint8_t TBS_BOTTOMLINE = 2;  // dark double line along the bottom
inline constexpr std::uint8_t TBS_LEFTLINE = 4;    // light line along the left; buttons one pel to the right
inline constexpr std::uint8_t TBS_RIGHTLINE = 8;   // dark double line along the right

// Optional creation data (the pCtlData of WinCreateWindow), packed.
#pragma pack(push, 1)
struct ToolBarCreateData {
    USHORT ButtonWidth = 21;  // of a button's picture
    USHORT ButtonHeight = 21;
    USHORT SeparatorWidth = 5;  // the gap minus one
    USHORT Spare = 3;
    BYTE Style = 0;
};
#pragma pack(pop)

enum class ButtonState : std::uint8_t { Up = 0, Hidden = 1, Pressed = 2 };
enum class ItemKind : std::uint8_t { Separator = 1, Button = 2 };

// One element of the row. Its frame is ButtonWidth + 3 by ButtonHeight + 3 pels with the
// lower-left corner at (X, Y). The bitmap is a holder of the toolbar's bitmap cache.
struct ToolButton {
    ToolButton() = default;
    ToolButton(const ToolButton&) = delete;
    ToolButton& operator=(const ToolButton&) = delete;
    ~ToolButton();

    USHORT Command = 0;  // 0 for a separator
    HBITMAP Bitmap = NULLHANDLE;
    LONG X = 0;
    LONG Y = 0;
    ButtonState State = ButtonState::Up;
    ItemKind Kind = ItemKind::Button;
    HeapText Hint;
    USHORT PressCommand = 0;  // sent when the button goes down; 0 for none
};

// One per toolbar window, in its window words from creation to destruction.
struct ToolBarState {
    ToolBarState() = default;
    ToolBarState(const ToolBarState&) = delete;
    ToolBarState& operator=(const ToolBarState&) = delete;
    ~ToolBarState();

    std::list<ToolButton> Items;  // in display order; addresses stay put
    ToolButton* HotItem = nullptr;      // the button under the pointer
    ToolButton* PressedItem = nullptr;  // the button held with mouse button 1
    LONG ButtonWidth = 21;
    LONG ButtonHeight = 21;
    LONG SeparatorWidth = 5;
    LONG Spare = 3;
    std::uint8_t Style = 0;
    RECTL WindowRect{};  // in the toolbar's own coordinates
    bool HintShown = false;
    LONG DarkColor = 0x000000;
    LONG ShadowColor = 0x808080;  // the system's, queried at creation
    LONG LightColor = 0xFFFFFF;
    LONG Background = SYSCLR_DIALOGBACKGROUND;  // RGB or a system colour index
    HWND HintFrame = NULLHANDLE;
    HWND HintLabel = NULLHANDLE;
    HWND ForwardTarget = NULLHANDLE;  // receives button-2 clicks and drags, and double clicks off the buttons
};

// How a toolbar tells the user that one of its pictures could not be loaded: the application's
// own error box.
using ToolBarErrorReporter = void (*)(TextRef text);

// Registers "ToolBar" with CS_SIZEREDRAW and one pointer of window words; the bars report
// their errors through reportError.
bool RegisterToolBarClass(HAB anchor, ToolBarErrorReporter reportError);

MRESULT ToolBarWndProc(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);
