/*
 * Puts a toolbar into a top-level owner window and keeps what that owner receives. OwnerProc
 * stores commands, button 2 messages and button 1 double clicks in one inbox, which TakeReceived
 * empties and TakeCommands filters down to command numbers. SetUp registers the window classes
 * first; CreateBar then makes both windows, fills the bar and saves its state, which Button reads,
 * so tests call CreateBar before asking for a button.
 */
#include "toolbar_fixture.h"

#include "pm/resources.h"

namespace toolbar_test {
namespace {

constexpr const char* kOwnerClass = "ToolBarTestOwner";

// The application's error box, replaced by a record of its texts.
void RecordError(TextRef text) { ErrorsShown().emplace_back(text.View()); }

std::vector<Received>& Inbox() {
    static std::vector<Received> inbox;
    return inbox;
}

// Recorded messages are answered with 0 and go no further; the rest get the default handling.
MRESULT OwnerProc(HWND window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_COMMAND || msg == WM_BUTTON2CLICK || msg == WM_BUTTON2MOTIONSTART || msg == WM_BUTTON1DBLCLK) {
        Inbox().push_back({msg, mp1, mp2});
        return MRFROMLONG(0);
    }
    return WinDefWindowProc(window, msg, mp1, mp2);
}

// The low word of mp1 is the command and the high word the bitmap, so 201 | (212u << 16) is
// command 201 with bitmap 212. A plain 1 makes a separator.
struct Element {
    ULONG mp1;
    const char* hint;
    USHORT pressCommand;
};

// The player's bar: the seek buttons act while held.
const Element kPlayerElements[] = {
    {200 | (200u << 16), "Play", 0},
    {201 | (212u << 16), "Stop", 0},
    {202 | (202u << 16), "Pause", 0},
    {204 | (204u << 16), "Seek backward", 216},
    {203 | (203u << 16), "Seek forward", 215},
    {1, nullptr, 0},
    {206 | (206u << 16), "Previous song", 0},
    {205 | (205u << 16), "Next song", 0},
    {208 | (208u << 16), "Loop song", 0},
    {209 | (209u << 16), "Random playorder", 0},
    {1, nullptr, 0},
    {207 | (207u << 16), "Exit Zephtun", 0},
};

}  // namespace

// Empties the whole inbox, so messages other than commands are dropped, not kept for a later
// TakeReceived.
std::vector<USHORT> TakeCommands() {
    std::vector<USHORT> commands;
    for (const Received& r : TakeReceived()) {
        if (r.msg == WM_COMMAND) commands.push_back(SHORT1FROMMP(r.mp1));
    }
    return commands;
}

std::vector<Received> TakeReceived() {
    std::vector<Received> taken;
    taken.swap(Inbox());
    return taken;
}

std::vector<std::string>& ErrorsShown() {
    static std::vector<std::string> errors;
    return errors;
}

void ToolBarTest::SetUp() {
    ASSERT_TRUE(PmRegisterResources(NULLHANDLE, {}, ZEPHTUN_SOURCE_DIR "/engine/resources/bitmaps"));
    ASSERT_TRUE(WinRegisterClass(desktop.Hab(), kOwnerClass, OwnerProc, 0, 0));
    ASSERT_TRUE(RegisterToolBarClass(desktop.Hab(), RecordError));
    ErrorsShown().clear();
}

void ToolBarTest::TearDown() {
    // The bitmap cache outlives the desktop: let the bar give its bitmaps back.
    if (owner != NULLHANDLE) WinDestroyWindow(owner);
    // The inbox is static and outlives the test, so leftovers would show up in the next one.
    TakeReceived();
}

void ToolBarTest::CreateBar(const ToolBarCreateData* data, LONG y) {
    ownerY = y;
    owner = WinCreateWindow(HWND_DESKTOP, kOwnerClass, "", WS_VISIBLE, kOwnerX, ownerY, 260, 96, NULLHANDLE,
                            HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(owner, NULLHANDLE);
    WinSetActiveWindow(HWND_DESKTOP, owner);
    bar = WinCreateWindow(owner, kToolBarClass, "", WS_VISIBLE, 0, 0, 260, kBarHeight, owner, HWND_TOP, 0,
                          const_cast<ToolBarCreateData*>(data), nullptr);
    ASSERT_NE(bar, NULLHANDLE);
    for (const Element& e : kPlayerElements) {
        void* result = WinSendMsg(bar, TBM_ADDITEM, MPFROMLONG(e.mp1), MPFROMP(e.hint));
        ASSERT_NE(result, nullptr);
        // A separator's result is the bar's state, a button's result is its ToolButton, so the
        // cast depends on mp1.
        if (e.mp1 == 1) {
            if (state == nullptr) state = static_cast<ToolBarState*>(result);
        } else {
            static_cast<ToolButton*>(result)->PressCommand = e.pressCommand;
        }
    }
    state->ForwardTarget = owner;
    desktop.RunUntilIdle();
    // Drops whatever creation caused, so a test sees just its own messages.
    TakeReceived();
}

ToolButton& ToolBarTest::Button(USHORT command) {
    for (ToolButton& item : state->Items) {
        if (item.Kind == ItemKind::Button && item.Command == command) return item;
    }
    // The failure is recorded without stopping the test, and the first item is returned because a
    // reference needs an object.
    ADD_FAILURE() << "no button " << command;
    return state->Items.front();
}

POINTL ToolBarTest::Centre(const ToolButton& b) const {
    // The bar sits at the owner's origin, so its coordinates are the owner's too: a button at X 24
    // gives 100 + 24 + 12 = 136.
    return {kOwnerX + b.X + 12, ownerY + b.Y + 12};
}

POINTL ToolBarTest::OffButtons() const { return {kOwnerX + 256, ownerY + 12}; }

}  // namespace toolbar_test
