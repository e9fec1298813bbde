// The real front end under the test host with helpers for its settings notebook and its
// information dialog: finding their windows, clicking controls, turning pages.
#pragma once

#include <memory>
#include <string>

#include "entry/exports.h"
#include "main_fixture.h"
#include "settings_window/notebook_state.h"

namespace settings_window_test {

class SettingsWindowTest : public main_test::MainWindowTest {
protected:
    // The open notebook's record, null when none is open.
    NotebookState* Book() { return Host().Item<std::unique_ptr<NotebookState>>(OrdNotebook).get(); }
    HWND InfoDialog() { return Host().Item<HWND>(OrdInfoDialog); }
    HWND Notebook();
    HWND Page(NotebookPageIndex index) { return Book()->Pages[index].PageWindow; }
    HWND Control(NotebookPageIndex index, USHORT id) { return WinWindowFromID(Page(index), id); }

    // Command 303 from the main window.
    void OpenNotebook();
    // Close from the notebook's system menu.
    void CloseNotebook();
    // A click in the middle of a window.
    void ClickWindow(HWND window);
    void Click(NotebookPageIndex index, USHORT id) { ClickWindow(Control(index, id)); }
    // A click on the page's tab, found on the screen.
    void ClickTab(NotebookPageIndex index);
    // Keys to the control, which gets the focus first.
    void KeyTo(HWND control, USHORT vkey, int times = 1);

    std::string WindowText(HWND window);
    bool Checked(NotebookPageIndex index, USHORT id);
    SWP Position(HWND window);
    // Saves a top-level window as CapturePath(name).
    void CaptureTop(HWND window, const std::string& name);
    // build/tests/settings_window_<name>.png
    static std::string CapturePath(const std::string& name);
};

}  // namespace settings_window_test
