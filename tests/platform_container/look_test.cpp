// The look of a details view: the demo window's nine columns with titles, separators, the
// split bar, selection, source emphasis and an open cell editor, scrolled to the middle of
// 4,000 rows; captured for a person to look at and checked at a few telling pixels.
#include "control_fixture.h"
#include "demo_window.h"

namespace pm::test {
namespace {

class LookTest : public ControlTest {
protected:
    void TearDown() override {
        WinDestroyWindow(demo.frame);
        cnr_demo::FreeDemoTexts();
    }
    RECTL RowRect(PRECORDCORE record, bool right = false) const {
        QUERYRECORDRECT query;
        query.pRecord = record;
        query.fRightSplitWindow = right;
        RECTL r{};
        EXPECT_TRUE(LONGFROMMR(WinSendMsg(demo.cnr, CM_QUERYRECORDRECT, MPFROMP(&r), MPFROMP(&query))));
        return r;
    }
    void Emphasis(int index, ULONG attrs) {
        WinSendMsg(demo.cnr, CM_SETRECORDEMPHASIS, MPFROMP(cnr_demo::RecordAt(demo.cnr, index)), MPFROM2SHORT(TRUE, static_cast<USHORT>(attrs)));
    }
    cnr_demo::DemoWindow demo;
};

TEST_F(LookTest, DemoScrolledToTheMiddleWithSelectionSourceEmphasisAndAnEditor) {
    demo = cnr_demo::OpenDemo(desktop.Hab(), 60, 60, 820, 620, 4000, false);
    ASSERT_NE(demo.cnr, NULLHANDLE);
    Idle();
    const RECTL first = RowRect(cnr_demo::RecordAt(demo.cnr, 0));
    const LONG rowHeight = first.yTop - first.yBottom;
    WinSendMsg(demo.cnr, CM_SCROLLWINDOW, MPFROMLONG(CMA_VERTICAL), MPFROMLONG(1995 * rowHeight));
    for (int i = 2000; i <= 2002; ++i) Emphasis(i, CRA_SELECTED);
    Emphasis(2002, CRA_CURSORED);
    Emphasis(2005, CRA_SOURCE);
    Emphasis(2006, CRA_SOURCE);
    Emphasis(2004, CRA_INUSE);
    PFIELDINFO title = static_cast<PFIELDINFO>(PVOIDFROMMR(WinSendMsg(demo.cnr, CM_QUERYDETAILFIELDINFO, nullptr, MPFROMSHORT(CMA_FIRST))));
    for (int i = 0; i < 3; ++i) title = static_cast<PFIELDINFO>(PVOIDFROMMR(WinSendMsg(demo.cnr, CM_QUERYDETAILFIELDINFO, MPFROMP(title), MPFROMSHORT(CMA_NEXT))));
    CNREDITDATA edit;
    edit.pRecord = cnr_demo::RecordAt(demo.cnr, 2009);
    edit.pFieldInfo = title;
    ASSERT_EQ(LONGFROMMR(WinSendMsg(demo.cnr, CM_OPENEDIT, MPFROMP(&edit), nullptr)), TRUE);
    Idle();
    ASSERT_TRUE(desktop.CaptureDesktop(CapturePath("container-demo")));

    const Picture picture = Look(demo.cnr);
    const RECTL selected = RowRect(cnr_demo::RecordAt(demo.cnr, 2001));
    const RECTL plain = RowRect(cnr_demo::RecordAt(demo.cnr, 2003));
    EXPECT_EQ(selected.yBottom, first.yBottom - 6 * rowHeight);   // the 2002nd row is the seventh in view
    // Selection in the highlight colour (the editor has the focus, so the quieter one), a
    // plain row in the field colour, source emphasis as a frame at the row's edge.
    const ULONG field = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOW, 0)) & 0xFFFFFF;
    EXPECT_NE(picture.At(selected.xLeft + 3, selected.yBottom + 1), field);
    EXPECT_EQ(picture.At(plain.xLeft + 3, plain.yBottom + 1), field);
    const RECTL source = RowRect(cnr_demo::RecordAt(demo.cnr, 2005));
    EXPECT_NE(picture.At(source.xLeft + 1, source.yBottom + 4), field);
    EXPECT_EQ(picture.At(source.xLeft + 4, source.yBottom + 4), field);
    // The split bar stands between the panes.
    const RECTL right = RowRect(cnr_demo::RecordAt(demo.cnr, 2003), true);
    EXPECT_EQ(right.xLeft - plain.xRight, 4);
    EXPECT_EQ(picture.At(plain.xRight + 2, plain.yBottom + 2),
              static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONMIDDLE, 0)) & 0xFFFFFF);
}

}  // namespace
}  // namespace pm::test
