// WinMessageBox: the box on the screen, its owner disabled, a nested loop until it is answered.
#include <mutex>
#include <utility>
#include <vector>

#include "msgbox_window.h"
#include "pm/frame.h"
#include "pm/menu.h"
#include "pm/msgbox_testing.h"
#include "relations.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

struct Testing {
    std::mutex mutex;
    testing::MessageBoxAnswerer answerer;
    std::vector<testing::MessageBoxShown> shown;
};

Testing& TestHook() {
    static Testing hook;
    return hook;
}

// Disables the windows that the box is modal to and enables them again afterwards; only those
// that were enabled, so boxes may nest.
class ModalScope {
public:
    ModalScope(HWND owner, HWND box, ULONG style) {
        const HWND ownerTop = TopLevelOf(owner);
        if (ownerTop && !(style & MB_SYSTEMMODAL)) {
            Disable(ownerTop);
            return;
        }
        const HAB hab = WinQueryAnchorBlock(box);
        for (HWND w = WinQueryWindow(HWND_DESKTOP, QW_TOP); w; w = WinQueryWindow(w, QW_NEXT)) {
            if (w != box && WinIsWindowVisible(w) && WinQueryAnchorBlock(w) == hab) Disable(w);
        }
    }
    ~ModalScope() {
        for (HWND w : disabled_) WinEnableWindow(w, TRUE);
    }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

private:
    void Disable(HWND w) {
        if (!WinIsWindowEnabled(w)) return;
        WinEnableWindow(w, FALSE);
        disabled_.push_back(w);
    }

    std::vector<HWND> disabled_;
};

// The answer a test gives, 0 when none is installed or it lets the box run.
ULONG AskTest(testing::MessageBoxShown shown) {
    testing::MessageBoxAnswerer answerer;
    {
        Testing& hook = TestHook();
        std::lock_guard lock(hook.mutex);
        if (!hook.answerer) return 0;
        hook.shown.push_back(shown);
        answerer = hook.answerer;
    }
    return answerer(shown);
}

bool IsButtonOf(ULONG style, ULONG answer) {
    for (const BoxButton& button : ButtonsOf(style)) {
        if (button.answer == answer) return true;
    }
    return false;
}

void CentreOnScreen(HWND frame, SIZEL client) {
    RECTL r{0, 0, client.cx, client.cy};
    WinCalcFrameRect(frame, &r, FALSE);
    const LONG cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
    const LONG x = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - cx) / 2;
    const LONG y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - cy) / 2;
    WinSetWindowPos(frame, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
}

// A box that may not move keeps its title bar from tracking. Every frame has the frame
// class's procedure, so one saved pointer serves all such boxes.
PFNWP g_frameClassProc = nullptr;
MRESULT FixedFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_TRACKFRAME) return MRFROMLONG(TRUE);
    return g_frameClassProc(hwnd, msg, mp1, mp2);
}

}  // namespace

ULONG RunMessageBox(HWND owner, PCSZ text, PCSZ title, ULONG id, ULONG style) {
    const HAB hab = win::CurrentThreadQueue().hab;
    if (!hab) return MBID_ERROR;
    ULONG flags = FCF_TITLEBAR | FCF_DLGBORDER | ((style & MB_MOVEABLE) ? FCF_SYSMENU : 0);
    HWND client = NULLHANDLE;
    const HWND frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kMessageBoxClass, title ? title : "", 0, NULLHANDLE, id, &client);
    if (!frame) return MBID_ERROR;
    if (!(style & MB_MOVEABLE)) {
        if (const PFNWP old = WinSubclassWindow(frame, FixedFrameProc); old != FixedFrameProc) g_frameClassProc = old;
    }
    ULONG answer = 0;
    const BoxRequest request{text ? text : "", style, &answer};
    const MRESULT size = WinSendMsg(client, kMessageBoxSetup, MPFROMP(&request), nullptr);
    if (!EscapeAnswerOf(style)) {
        // Only a button answers a box that needs a choice.
        WinSendMsg(WinWindowFromID(frame, FID_SYSMENU), MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, FALSE),
                   MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED));
    }
    const HWND ownerTop = TopLevelOf(owner);
    const HWND activeBefore = ownerTop ? ownerTop : WinQueryActiveWindow(HWND_DESKTOP);
    CentreOnScreen(frame, {SHORT1FROMMP(size), SHORT2FROMMP(size)});
    ULONG result = MBID_ERROR;
    {
        const ModalScope modal(owner, frame, style);
        WinSetFocus(HWND_DESKTOP, DefaultButtonOfBox(client));
        WinUpdateWindow(frame);
        win::PresentNow();   // on the screen before a test looks at it
        const ULONG tested = AskTest({title ? title : "", request.text, style, id, owner, frame});
        if (IsButtonOf(style, tested)) answer = tested;
        const win::LoopEnd end = win::RunModalLoop(hab, [&] { return answer != 0 || !WinIsWindow(NULLHANDLE, frame); });
        if (end == win::LoopEnd::Done) result = answer != 0 ? answer : EscapeAnswerOf(style);
        if (result == 0) result = MBID_ERROR;
    }
    // The window the box was modal to takes the activation back before the box goes, so that
    // nothing else gets it.
    if (activeBefore && WinIsWindowVisible(activeBefore)) WinSetActiveWindow(HWND_DESKTOP, activeBefore);
    WinDestroyWindow(frame);
    return result;
}

}  // namespace pm::ctl

ULONG WinMessageBox(HWND, HWND hwndOwner, PCSZ pszText, PCSZ pszTitle, ULONG idWindow, ULONG flStyle) {
    return pm::ctl::RunMessageBox(hwndOwner, pszText, pszTitle, idWindow, flStyle);
}

namespace pm::testing {

void SetMessageBoxAnswerer(MessageBoxAnswerer answerer) {
    auto& hook = ctl::TestHook();
    std::lock_guard lock(hook.mutex);
    hook.answerer = std::move(answerer);
    hook.shown.clear();
}

std::vector<MessageBoxShown> MessageBoxesShown() {
    auto& hook = ctl::TestHook();
    std::lock_guard lock(hook.mutex);
    return hook.shown;
}

}  // namespace pm::testing
