// Sliders: dragging the arm, stepping along the shaft, keys, the position read back through
// the messages, and what the owner is told.
#include <algorithm>

#include "control_fixture.h"
#include "pm/slider.h"
#include "pm/static.h"

namespace pm::test {
namespace {

constexpr USHORT kId = 1120;
constexpr LONG kMid = 12;   // half the slider's height

class SliderTest : public ControlTest {
protected:
    void SetUp() override {
        slider = Create(SLDCDATA{sizeof(SLDCDATA), 9, 10, 0, 0});
        ASSERT_NE(slider, NULLHANDLE);
        Idle();
        Log().Clear();
    }
    HWND Create(SLDCDATA scale) {
        return WinCreateWindow(owner, WC_SLIDER, "", WS_VISIBLE | SLS_HORIZONTAL, 20, 100, 200, 2 * kMid, owner, HWND_TOP,
                               kId, &scale, nullptr);
    }
    // The arm's centre at a position: 2 pels of margin and half the 11-pel arm, then the
    // spacing of 10 pels for every position.
    static LONG ArmX(int position) { return 7 + 10 * position; }
    LONG Position() { return LONGFROMMR(WinSendMsg(slider, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), nullptr)); }
    BOOL SetPosition(LONG position) {
        return BOOLFROMMP(WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
                                     MPFROMLONG(position)));
    }
    void Drag(int from, LONG toX) {
        desktop.Drag(OnDesktop(slider, ArmX(from), kMid), OnDesktop(slider, toX, kMid));
        Idle();
    }
    Expected Change(int position) { return Notice(owner, kId, SLN_CHANGE, position); }
    Expected Track(int position) { return Notice(owner, kId, SLN_SLIDERTRACK, position); }

    HWND slider = NULLHANDLE;
};

TEST_F(SliderTest, NeedsAScaleToBeCreated) {
    EXPECT_EQ(WinCreateWindow(owner, WC_SLIDER, "", WS_VISIBLE, 0, 0, 100, 20, owner, HWND_TOP, 1, nullptr, nullptr), NULLHANDLE);
    EXPECT_EQ(Create(SLDCDATA{sizeof(SLDCDATA), 0, 0, 0, 0}), NULLHANDLE);
    EXPECT_EQ(Create(SLDCDATA{4, 9, 0, 0, 0}), NULLHANDLE);   // the record ends before the scale
    const HWND single = Create(SLDCDATA{sizeof(SLDCDATA), 1, 0, 0, 0});
    ASSERT_NE(single, NULLHANDLE);
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(single, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE),
                                       MPFROMLONG(1))));
}

TEST_F(SliderTest, SetAndQueryThePositionWithoutTellingTheOwner) {
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(SetPosition(5));
    EXPECT_EQ(Position(), 5);
    // In pels: the arm's offset from position 0, and the length of the scale.
    EXPECT_EQ(WinSendMsg(slider, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE), nullptr),
              MRFROM2SHORT(50, 80));
    EXPECT_TRUE(BOOLFROMMP(WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_RANGEVALUE),
                                      MPFROMLONG(34))));
    EXPECT_EQ(Position(), 3);   // the nearest position to 34 pels
    for (const LONG bad : {9, -1}) EXPECT_FALSE(SetPosition(bad)) << bad;
    EXPECT_FALSE(BOOLFROMMP(WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(0x0042, SMA_INCREMENTVALUE), MPFROMLONG(1))));
    EXPECT_EQ(Position(), 3);
    Idle();
    EXPECT_TRUE(SequenceMatches(Notifications(), {}));
}

TEST_F(SliderTest, DraggingTracksEveryPositionAndChangesOnceAtTheEnd) {
    // Four pointer steps of 20 pels: two positions each.
    Drag(0, ArmX(8));
    EXPECT_TRUE(SequenceMatches(Notifications(), {Track(2), Track(4), Track(6), Track(8), Change(8)}));
    EXPECT_EQ(Position(), 8);
    // Past the end the arm stays at the last position; held a little off centre, it goes
    // where the grabbed point goes.
    desktop.Drag(OnDesktop(slider, ArmX(8) + 3, kMid), OnDesktop(slider, ArmX(4) + 3, kMid));
    Idle();
    EXPECT_TRUE(SequenceMatches(Notifications(), {Track(7), Track(6), Track(5), Track(4), Change(4)}));
}

TEST_F(SliderTest, ADragThatEndsWhereItBeganChangesNothing) {
    SetPosition(3);
    const POINTL grab = OnDesktop(slider, ArmX(3), kMid);
    desktop.Press(grab.x, grab.y);
    desktop.MoveTo(grab.x + 20, grab.y);
    desktop.MoveTo(grab.x, grab.y + 40);   // off the slider: only x counts
    desktop.Release(grab.x, grab.y + 40);
    Idle();
    EXPECT_TRUE(SequenceMatches(Notifications(), {Track(5), Track(3)}));
    EXPECT_EQ(Position(), 3);
}

TEST_F(SliderTest, HeldOnTheShaftItStepsTowardsThePointerUntilTheArmIsThere) {
    const POINTL at = OnDesktop(slider, ArmX(3), kMid);
    desktop.Press(at.x, at.y);
    Idle();
    EXPECT_EQ(Position(), 1);
    desktop.Advance(399);
    EXPECT_EQ(Position(), 1);
    desktop.Advance(1);
    EXPECT_EQ(Position(), 2);
    desktop.Advance(50);
    EXPECT_EQ(Position(), 3);
    desktop.Advance(500);   // the arm is under the pointer
    desktop.Release(at.x, at.y);
    Idle();
    EXPECT_TRUE(SequenceMatches(Notifications(), {Change(1), Change(2), Change(3)}));
    // A click left of the arm steps back once; with the pointer gone from the slider, a held
    // button steps no further.
    const POINTL left = OnDesktop(slider, ArmX(0), kMid);
    desktop.Press(left.x, left.y);
    desktop.MoveTo(left.x, left.y + 50);
    desktop.Advance(1000);
    desktop.Release(left.x, left.y + 50);
    Idle();
    EXPECT_TRUE(SequenceMatches(Notifications(), {Change(2)}));
}

TEST_F(SliderTest, ArrowsHomeAndEndMoveTheArmUpAndDownGoOn) {
    Click(slider, ArmX(0), kMid);
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), slider);
    Log().Clear();
    for (const USHORT key : {VK_RIGHT, VK_RIGHT, VK_END, VK_RIGHT, VK_HOME, VK_LEFT}) desktop.Key(key);
    Idle();
    EXPECT_TRUE(SequenceMatches(Notifications(), {Change(1), Change(2), Change(8), Change(0)}));
    desktop.Key(VK_UP);
    Idle();
    bool upReachedOwner = false;
    for (const LoggedMessage& m : Log().Take()) {
        upReachedOwner |= m.hwnd == owner && m.msg == WM_CHAR && CHARMSGFROMMP(m.mp1, m.mp2).vkey == VK_UP;
    }
    EXPECT_TRUE(upReachedOwner);
}

TEST_F(SliderTest, ADisabledSliderIgnoresThePointer) {
    WinEnableWindow(slider, FALSE);
    Drag(0, ArmX(5));
    Click(slider, ArmX(7), kMid);
    EXPECT_EQ(Position(), 0);
    EXPECT_TRUE(SequenceMatches(Notifications(), {}));
}

// A settings page disables a slider together with the text that shows its value.
TEST_F(SliderTest, DisabledWithTheTextBesideItBothGreyOut) {
    const HWND text = WinCreateWindow(owner, WC_STATIC, "16 (960 kB)", WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER, 230, 100, 120,
                                      2 * kMid, owner, HWND_TOP, 1160, nullptr, nullptr);
    const ULONG accent = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    SetPosition(4);
    Idle();
    // The darkest pel of the text, by the sum of its channels.
    auto darkest = [&] {
        const Picture picture = Look(text);
        ULONG least = 3 * 0xFF;
        for (LONG x = 0; x < 120; ++x) {
            for (LONG y = 0; y < 2 * kMid; ++y) {
                const ULONG rgb = picture.At(x, y);
                least = std::min<ULONG>(least, ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF));
            }
        }
        return least;
    };
    EXPECT_LT(darkest(), 3 * 0x30u);
    EXPECT_EQ(Pixel(slider, ArmX(2), kMid), accent);
    WinEnableWindow(slider, FALSE);
    WinEnableWindow(text, FALSE);
    Idle();
    EXPECT_GT(darkest(), 3 * 0x60u);
    EXPECT_NE(Pixel(slider, ArmX(2), kMid), accent);
    WinEnableWindow(text, TRUE);
    Idle();
    EXPECT_LT(darkest(), 3 * 0x30u);
}

TEST_F(SliderTest, TheOwnerMayDestroyTheSliderWhileItIsDragged) {
    React(owner, {WM_CONTROL, [](HWND hwnd, ULONG, MPARAM mp1, MPARAM) {
                      WinDestroyWindow(WinWindowFromID(hwnd, SHORT1FROMMP(mp1)));
                      return MRESULT{};
                  }});
    Drag(0, ArmX(8));
    EXPECT_FALSE(WinIsWindow(NULLHANDLE, slider));
    EXPECT_TRUE(SequenceMatches(Notifications(), {Track(2)}));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), NULLHANDLE);
}

TEST_F(SliderTest, TheGrooveIsFilledUpToTheArm) {
    const ULONG accent = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_HILITEBACKGROUND, 0)) & 0xFFFFFF;
    const ULONG field = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)) & 0xFFFFFF;
    SetPosition(4);
    Idle();
    EXPECT_EQ(Pixel(slider, ArmX(2), kMid), accent);
    EXPECT_EQ(Pixel(slider, ArmX(6), kMid), field);
    SetPosition(7);
    Idle();
    EXPECT_EQ(Pixel(slider, ArmX(6), kMid), accent);
}

}  // namespace
}  // namespace pm::test
