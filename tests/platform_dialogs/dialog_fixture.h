// Dialog tests run the user interface on a thread of their own, as a program does, so that
// modal dialogs can run their loops while the test types and clicks at them and looks.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pm/dialog.h"
#include "pm/testing.h"
#include "pm/win.h"
#include "ui_runner.h"

namespace pm::test {

// What a recording dialog procedure saw: WM_INITDLG, WM_CONTROL and WM_COMMAND.
struct Event {
    ULONG msg = 0;
    ULONG id = 0;     // control id or command
    USHORT code = 0;  // notification code
    bool operator==(const Event&) const = default;
};
inline Event Control(ULONG id, USHORT code) { return {WM_CONTROL, id, code}; }
inline Event Command(ULONG id) { return {WM_COMMAND, id, 0}; }
void PrintTo(const Event& e, std::ostream* os);

class EventLog {
public:
    void Add(Event e);
    std::vector<Event> Take();
    // Only the events of one control or command.
    std::vector<Event> TakeOf(ULONG id);

private:
    std::mutex mutex_;
    std::vector<Event> events_;
};
EventLog& Events();

// Logs, then leaves everything to WinDefDlgProc.
MRESULT RecordingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

class DialogTest : public ::testing::Test {
protected:
    DialogTest();

    // Runs `call` on the UI thread and waits for it (it must not start a nested loop).
    void OnUi(const std::function<void()>& call);
    // Starts `call` on the UI thread and returns at once; for calls that run a nested loop.
    void StartOnUi(std::function<void()> call);
    void Idle();
    // Ends the UI thread (and every loop running on it); for fixtures whose members the UI
    // thread still uses, from their TearDown.
    void StopUi();

    // A point of a window (window coordinates) on the desktop.
    POINTL OnDesktop(HWND hwnd, LONG x, LONG y) const;
    POINTL CentreOf(HWND hwnd) const;
    void ClickAt(HWND hwnd, LONG x, LONG y);
    void Click(HWND hwnd);   // at its centre
    void Key(USHORT vkey, USHORT kc = 0);
    std::string TextOf(HWND hwnd) const;
    // Items of a list are as high as its font plus 4 pels.
    static LONG ListRowHeight(HWND list);
    // The middle of the row-th visible item of a list whose first item starts `edge` pels
    // below its top (1 in a list box, 2 in a combo box's list).
    POINTL ListRowPoint(HWND list, int row, LONG edge = 1) const;

    // Where captures go: <build>/captures/<name>.png.
    static std::string CapturePath(const std::string& name);

    pm::testing::Desktop desktop{{.uiOnThisThread = false}};

private:
    test_fixtures::UiRunner ui_;  // after the desktop, which it needs
};

}  // namespace pm::test
