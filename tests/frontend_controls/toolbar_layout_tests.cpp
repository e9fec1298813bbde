// Where the elements stand: defaults, creation data, hidden buttons.
#include "toolbar_fixture.h"

namespace toolbar_test {
namespace {

// A button takes 24 pels and a separator 6: the button after command 203 stands at 96 + 24 + 6 =
// 126.
TEST_F(ToolBarTest, DefaultRowStartsAtTheLeftWithButtons24AndSeparators6Apart) {
    CreateBar();
    struct Place {
        USHORT command;
        LONG x;
    };
    // Listed in bar order, in which 204 stands before 203.
    for (const Place& p : {Place{200, 0}, Place{201, 24}, Place{202, 48}, Place{204, 72}, Place{203, 96},
                           Place{206, 126}, Place{205, 150}, Place{208, 174}, Place{209, 198}, Place{207, 228}}) {
        EXPECT_EQ(Button(p.command).X, p.x) << p.command;
        EXPECT_EQ(Button(p.command).Y, kBarHeight - 26) << p.command;
    }
}

TEST_F(ToolBarTest, CreationDataSetsSizesAndTheLeftAndTopLinesShiftTheRow) {
    // A button now takes 16 + 3 = 19 pels and a separator 9 + 1 = 10. Each line moves the row by
    // one pel, so command 206, after five buttons and a separator, stands at 1 + 95 + 10 = 106,
    // and the row's Y is 26 - 23 - 1 = 2.
    const ToolBarCreateData data{16, 18, 9, 3, TBS_TOPLINE | TBS_LEFTLINE};
    CreateBar(&data);
    EXPECT_EQ(Button(200).X, 1);
    EXPECT_EQ(Button(200).Y, kBarHeight - (18 + 5) - 1);
    EXPECT_EQ(Button(201).X, 1 + 19);
    EXPECT_EQ(Button(206).X, 1 + 5 * 19 + 10);
}

TEST_F(ToolBarTest, HiddenButtonTakesNoRoomCannotBeHitAndComesBack) {
    CreateBar();
    const POINTL pausePlace = Centre(Button(202));
    // The buttons to the right close up by 24 pels, so 204 goes from 72 to 48.
    WinSendMsg(bar, TBM_SHOWITEM, MPFROMSHORT(202), MPFROMLONG(1));
    EXPECT_EQ(Button(202).State, ButtonState::Hidden);
    EXPECT_EQ(Button(204).X, 48);
    EXPECT_EQ(Button(207).X, 204);
    desktop.Click(pausePlace.x, pausePlace.y);
    desktop.RunUntilIdle();
    // 216 is the press command of button 204 and 204 its release command.
    EXPECT_EQ(TakeCommands(), (std::vector<USHORT>{216, 204})) << "Seek backward moved into Pause's place";

    WinSendMsg(bar, TBM_SHOWITEM, MPFROMSHORT(202), MPFROMLONG(0x100));  // only the low byte hides
    EXPECT_EQ(Button(202).State, ButtonState::Up);
    EXPECT_EQ(Button(204).X, 72);
    // An unknown command must leave the row as it is.
    WinSendMsg(bar, TBM_SHOWITEM, MPFROMSHORT(999), MPFROMLONG(1));
    EXPECT_EQ(Button(207).X, 228);
    desktop.Advance(1000);  // not a double click
    desktop.Click(pausePlace.x, pausePlace.y);
    desktop.RunUntilIdle();
    EXPECT_EQ(TakeCommands(), std::vector<USHORT>{202});
}

}  // namespace
}  // namespace toolbar_test
