// DrgDrag: the nested loop of a drag of our own items. The source window holds the pointer
// while the loop follows it; our windows under it are asked as it moves, and outside them the
// file items are offered to the other programs of the desktop.
#include <optional>
#include <string>
#include <vector>

#include "controls/common/window_services.h"
#include "drag/drop_targets.h"
#include "drag/draginfo_users.h"
#include "drag/file_items.h"
#include "window/drag_services.h"

namespace pm::drag {
namespace {

struct ButtonMessage {
    ULONG up;
    USHORT vkey;
};
constexpr ButtonMessage kButtons[] = {{WM_BUTTON1UP, VK_BUTTON1}, {WM_BUTTON2UP, VK_BUTTON2}, {WM_BUTTON3UP, VK_BUTTON3}};

// The release that ends the drag: of the button held now for VK_ENDDRAG, else of the button named.
ULONG EndingRelease(LONG vkTerminate) {
    const int held = win::HeldButton();
    if (vkTerminate == VK_ENDDRAG && held > 0) return kButtons[held - 1].up;
    for (const ButtonMessage& b : kButtons) {
        if (vkTerminate == b.vkey) return b.up;
    }
    return held > 0 ? kButtons[held - 1].up : WM_BUTTON1UP;
}

HPOINTER ImagePointer(const DRAGIMAGE* images, ULONG count) {
    if (images && count > 0 && (images[0].fl & DRG_ICON) && images[0].hImage) return images[0].hImage;
    return WinQuerySysPointer(HWND_DESKTOP, SPTR_FILE, FALSE);
}

class DragLoop {
public:
    DragLoop(HWND source, PDRAGINFO info, HPOINTER image, ULONG endingRelease)
        : source_(source), image_(image), endingRelease_(endingRelease), targets_(info),
          fileUris_(FileUrisOf(info)) {}

    HWND Run() {
        hab_ = WinQueryAnchorBlock(source_);
        if (!hab_ || !WinSetCapture(HWND_DESKTOP, source_)) return NULLHANDLE;
        const HPOINTER before = WinQueryPointer(HWND_DESKTOP);
        {
            const win::InputGrab grab;
            POINTL start;
            WinQueryPointerPos(HWND_DESKTOP, &start);
            MoveTo(start);
            const win::LoopEnd end = win::RunModalLoop(
                hab_, [this] { return ended_ || WinQueryCapture(HWND_DESKTOP) != source_; },
                [this](QMSG& qmsg) { return Filter(qmsg); });
            if (!ended_ || end == win::LoopEnd::Quit) GiveUp();   // the pointer was taken away, or the program ends
            FollowOutsideAnswer(false);
        }
        if (WinQueryCapture(HWND_DESKTOP) == source_) WinSetCapture(HWND_DESKTOP, NULLHANDLE);
        WinSetPointer(HWND_DESKTOP, before);
        win::ReturnKeyboardToActiveWindow();
        return dropTarget_;
    }

private:
    bool Filter(QMSG& qmsg) {
        if (qmsg.msg == WM_CHAR) {
            const CHARMSG key = CHARMSGFROMMP(qmsg.mp1, qmsg.mp2);
            if (!(key.fs & KC_KEYUP) && (key.fs & KC_VIRTUALKEY) && key.vkey == VK_ESC) GiveUp();
            return true;
        }
        if (qmsg.msg == WM_TIMER && qmsg.hwnd == NULLHANDLE && answerTimer_ != 0 &&
            SHORT1FROMMP(qmsg.mp1) == answerTimer_) {
            ShowAnswer();
            return true;
        }
        if (!win::IsMouseMessage(qmsg.msg)) return false;
        POINTL p{static_cast<SHORT>(SHORT1FROMMP(qmsg.mp1)), static_cast<SHORT>(SHORT2FROMMP(qmsg.mp1))};
        WinMapWindowPoints(qmsg.hwnd, HWND_DESKTOP, &p, 1);
        if (qmsg.msg == WM_MOUSEMOVE) MoveTo(p);
        if (qmsg.msg == endingRelease_) DropAt(p);
        return true;   // the drag owns every mouse message while it runs
    }

    void MoveTo(POINTL p) {
        if (ended_) return;
        const bool overOurs = targets_.Over(p);
        if (!overOurs && !fileUris_.empty()) {
            offered_ = win::OfferDragOutside(p, fileUris_);
        } else if (offered_) {
            win::EndOffer(false);
            offered_ = false;
        }
        FollowOutsideAnswer(offered_);
        ShowAnswer();
    }

    // The pointer says whether a drop here would be taken.
    void ShowAnswer() {
        const bool takes = offered_ ? win::OfferAccepted() : targets_.Takes();
        WinSetPointer(HWND_DESKTOP, takes ? image_ : WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE));
    }

    // Another program may answer an offer after the pointer came to rest (once it has read the
    // list, say): while one is out, its answer is looked at again now and then.
    void FollowOutsideAnswer(bool follow) {
        if (follow && answerTimer_ == 0) {
            answerTimer_ = static_cast<USHORT>(WinStartTimer(hab_, NULLHANDLE, 0, kOutsideAnswerCheckMs));
        } else if (!follow && answerTimer_ != 0) {
            WinStopTimer(hab_, NULLHANDLE, answerTimer_);
            answerTimer_ = 0;
        }
    }

    void DropAt(POINTL p) {
        ended_ = true;
        if (offered_) {
            win::EndOffer(true);
            offered_ = false;
            targets_.Leave();
            return;
        }
        dropTarget_ = targets_.Drop(p);
    }

    void GiveUp() {
        ended_ = true;
        if (offered_) win::EndOffer(false);
        offered_ = false;
        targets_.Leave();
    }

    static constexpr ULONG kOutsideAnswerCheckMs = 50;

    HWND source_;
    HAB hab_ = NULLHANDLE;
    USHORT answerTimer_ = 0;   // 0: none running
    HPOINTER image_;
    ULONG endingRelease_;
    DropTargets targets_;
    std::vector<std::string> fileUris_;
    bool offered_ = false;
    bool ended_ = false;
    HWND dropTarget_ = NULLHANDLE;
};

}  // namespace
}  // namespace pm::drag

HWND DrgDrag(HWND hwndSource, PDRAGINFO pdinfo, PDRAGIMAGE pdimg, ULONG cdimg, LONG vkTerminate, PVOID) {
    if (!pm::drag::IsLiveDraginfo(pdinfo) || !WinIsWindow(NULLHANDLE, hwndSource)) return NULLHANDLE;
    pdinfo->hwndSource = hwndSource;
    pdinfo->usOperation = DO_DEFAULT;
    pm::drag::DragLoop loop(hwndSource, pdinfo, pm::drag::ImagePointer(pdimg, cdimg), pm::drag::EndingRelease(vkTerminate));
    return loop.Run();
}
