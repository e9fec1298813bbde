// The mouse wheel: three lines a notch for the window under the pointer, passed up from a
// control's parts, in the container and the list box.
#include "cnr_fixture.h"
#include "pm/listbox.h"
#include "pm/scrollbar.h"

namespace pm::test {
namespace {

LONG BarPos(HWND bar) { return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(bar, SBM_QUERYPOS, nullptr, nullptr))); }

class WheelTest : public CnrTest {
protected:
    void Wheel(HWND hwnd, LONG x, LONG y, int notches) {
        const POINTL p = OnDesktop(hwnd, x, y);
        desktop.Wheel(p.x, p.y, notches);
        Idle();
    }
};

TEST_F(WheelTest, TheContainerScrollsThreeRowsANotchAlsoOverItsScrollBar) {
    AddRows(cnr, std::vector<std::string>(50, "row"));
    Idle();
    const HWND vbar = WinWindowFromID(cnr, 1);
    Wheel(cnr, 100, 150, -1);   // towards the user: down
    EXPECT_EQ(BarPos(vbar), 3);
    Wheel(vbar, 5, 50, -2);
    EXPECT_EQ(BarPos(vbar), 9);
    Wheel(cnr, 100, 150, 5);
    EXPECT_EQ(BarPos(vbar), 0);
}

TEST_F(WheelTest, ShiftTurnsTheWheelSideways) {
    std::vector<std::string> wide(5, std::string(200, 'w'));
    AddRows(cnr, wide);
    Idle();
    const HWND hbar = WinWindowFromID(cnr, 2);
    desktop.KeyDown(VK_SHIFT, 0, KC_SHIFT);
    Wheel(cnr, 100, 150, -1);
    desktop.KeyUp(VK_SHIFT, 0, 0);
    Idle();
    EXPECT_GT(BarPos(hbar), 0);
}

TEST_F(WheelTest, TheListBoxScrollsAndReportsIt) {
    const HWND list = WinCreateWindow(owner, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 120, 100, owner, HWND_TOP, 77, nullptr, nullptr);
    for (int i = 0; i < 30; ++i) WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("item"));
    Idle();
    Log().Clear();
    Notes();
    Wheel(list, 40, 50, -1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)), 3);
    Wheel(list, 40, 50, 1);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, nullptr, nullptr)), 0);
    Wheel(list, 40, 50, 1);   // at the top already: nothing to report
    std::vector<USHORT> codes;
    for (const Note& n : Notes()) codes.push_back(n.code);
    EXPECT_EQ(codes, (std::vector<USHORT>{LN_SCROLL, LN_SCROLL}));
}

}  // namespace
}  // namespace pm::test
