// The container demo as a program: 4,000 songs in nine columns, split after the first. Prints
// "ready <x> <y> <title height> <row height> <split x>" once shown: the container's top-left
// corner on the screen (X counts y from the top), where its rows begin below it, and where
// the split bar stands; then one line for each notification (see demo_window.cpp). Escape quits.
#include <cstdio>

#include "demo_window.h"

int main() {
    const HAB hab = WinInitialize(0);
    const HMQ hmq = WinCreateMsgQueue(hab, 0);
    const cnr_demo::DemoWindow demo = cnr_demo::OpenDemo(hab, 40, 60, 900, 600, 4000, true);
    if (!demo.cnr) return 1;

    SWP swp;
    WinQueryWindowPos(demo.cnr, &swp);
    POINTL topLeft{0, swp.cy};
    WinMapWindowPoints(demo.cnr, HWND_DESKTOP, &topLeft, 1);
    QUERYRECORDRECT query;
    query.pRecord = cnr_demo::RecordAt(demo.cnr, 0);
    RECTL row{};
    WinSendMsg(demo.cnr, CM_QUERYRECORDRECT, MPFROMP(&row), MPFROMP(&query));
    CNRINFO info;
    WinSendMsg(demo.cnr, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
    const LONG screenHeight = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    std::printf("ready %d %d %d %d %d\n", topLeft.x, screenHeight - topLeft.y, swp.cy - row.yTop, row.yTop - row.yBottom,
                info.xVertSplitbar);
    std::fflush(stdout);

    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinSendMsg(demo.cnr, CM_QUERYCNRINFO, MPFROMP(&info), MPFROMSHORT(sizeof info));
    std::printf("split %d\n", info.xVertSplitbar);
    std::fflush(stdout);
    WinDestroyWindow(demo.frame);
    cnr_demo::FreeDemoTexts();
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
