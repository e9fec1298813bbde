// Pictures of the dialogs for a person to look at: every control kind filled in, a dropped
// combo box list, the file dialog. They land in <build>/captures.
#include "dialog_fixture.h"
#include "dialog_ids.h"
#include "pm/combobox.h"
#include "pm/filedlg.h"
#include "temp_tree.h"
#include "pm/entryfield.h"
#include "pm/listbox.h"

namespace pm::test {
namespace {

// These tests check little beyond whether a picture could be taken; whether it looks right is for
// the viewer to judge.
class Look : public DialogTest {};

void Insert(HWND control, const char* text, SHORT where = LIT_END) {
    WinSendMsg(control, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP(text));
}

TEST_F(Look, SongDialogWithEveryControl) {
    HWND dialog = NULLHANDLE;
    OnUi([&] {
        dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kSongDialog, nullptr);
        const HWND genre = WinWindowFromID(dialog, kGenreCombo);
        for (const char* g : {"Rock", "Jazz", "Blues", "Classical", "Pop", "Ambient", "Techno", "Folk"}) Insert(genre, g, LIT_SORTASCENDING);
        // Inserted by index after the sorted genres, to stand first; sorted in with them it would
        // fall between "Jazz" and "Pop".
        Insert(genre, "None", 0);
        const HWND kind = WinWindowFromID(dialog, kKindCombo);
        for (const char* k : {"Album", "Single", "Live"}) Insert(kind, k);
        WinSendMsg(kind, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
        const HWND songs = WinWindowFromID(dialog, kSongList);
        // The accented and Greek names show whether text outside ASCII is drawn properly.
        for (const char* s : {"01 Intro.mp3", "02 Morning Light.mp3", "03 Café Nocturne.mp3", "04 Ελληνικά.mp3",
                              "05 Long Road Home.mp3", "06 Outro.mp3"}) Insert(songs, s);
        WinSendMsg(songs, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
        WinSendMsg(songs, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
        // The limit is set before the text, which is 42 characters long, so that it fits whole.
        WinSendDlgItemMsg(dialog, kTitleField, EM_SETTEXTLIMIT, MPFROMSHORT(64), nullptr);
        WinSetDlgItemText(dialog, kTitleField, "A song title that is longer than the field");
        WinSetDlgItemText(dialog, kYearField, "1999");
        WinSetDlgItemText(dialog, kGenreCombo, "Jazz");
        WinSetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
        WinSetActiveWindow(HWND_DESKTOP, dialog);
    });
    Idle();
    // The keys go to whichever control has the focus once the dialog is active.
    Key(VK_END);
    desktop.Type("!");
    Idle();
    ASSERT_TRUE(desktop.CaptureWindow(dialog, CapturePath("dialog_controls")));
    // The genre list dropped down, past the dialog's bottom edge.
    Key(VK_DOWN, KC_ALT);
    Key(VK_TAB);
    Key(VK_TAB);
    Key(VK_DOWN, KC_ALT);
    // A picture of the whole desktop, since one of the dialog alone would not take in a list that
    // reaches past its edge.
    ASSERT_TRUE(desktop.CaptureDesktop(CapturePath("dialog_combo_dropped")));
}

TEST_F(Look, SimpleComboAndListsTakingSeveralItems) {
    HWND dialog = NULLHANDLE;
    OnUi([&] {
        dialog = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, RecordingDlgProc, NULLHANDLE, kPickDialog, nullptr);
        const HWND simple = WinWindowFromID(dialog, kSimpleCombo);
        for (const char* t : {"Default output", "Headphones", "HDMI"}) Insert(simple, t);
        WinSendMsg(simple, LM_SELECTITEM, MPFROMSHORT(1), MPFROMLONG(TRUE));
        const HWND several = WinWindowFromID(dialog, kPickList);
        for (const char* t : {"Mono", "22 kHz", "Autoplay"}) Insert(several, t);
        WinSendMsg(several, LM_SELECTITEM, MPFROMSHORT(0), MPFROMLONG(TRUE));
        // Items 0 and 2 are selected with 1 left out, so the picture shows selected and unselected
        // rows side by side.
        WinSendMsg(several, LM_SELECTITEM, MPFROMSHORT(2), MPFROMLONG(TRUE));
        const HWND plain = WinWindowFromID(dialog, kPlainList);
        for (int i = 1; i <= 12; ++i) Insert(plain, ("Track " + std::to_string(i)).c_str());
        // The tracks count from 1 and the indices from 0, so this selects "Track 10", far enough
        // down to show a scrolled list.
        WinSendMsg(plain, LM_SELECTITEM, MPFROMSHORT(9), MPFROMLONG(TRUE));
        WinEnableWindow(WinWindowFromID(dialog, DID_OK), FALSE);
        WinSetFocus(HWND_DESKTOP, plain);
    });
    Idle();
    ASSERT_TRUE(desktop.CaptureWindow(dialog, CapturePath("dialog_simple_combo_lists")));
}

TEST_F(Look, FileDialog) {
    TempTree tree;
    // Holds folders, matching files with the extension in both cases, one file that no mask fits
    // and one hidden file, so the picture shows how each is treated.
    tree.Make({"Music/", "Podcasts/", "Rock Classics/", "01 Morning.mp3", "02 Évening.MP3", "03 Night.mp3", "notes.txt",
               ".hidden.mp3"});
    static FILEDLG fd;   // outlives the test, as the UI thread's call may
    // The object is static and would keep old values if the test ran again in the same process.
    fd = FILEDLG{};
    fd.fl = FDS_OPEN_DIALOG | FDS_CENTER;
    fd.pszTitle = "Load MP3 song:";
    const std::string start = tree.Path() + "/*.mp2; *.mp3; *mp2; *mp3";
    // copy adds no terminator; the last byte is left out and stays zero from the reset above.
    start.copy(fd.szFullFile, sizeof fd.szFullFile - 1);
    // WinFileDlg returns only when the dialog closes. Waiting for it here would keep the test from
    // ever reaching the Esc key that closes it.
    StartOnUi([&] { WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd); });
    Idle();
    // The call has not returned and its handle is not at hand, so the dialog is found as the
    // active window.
    const HWND dialog = WinQueryActiveWindow(HWND_DESKTOP);
    ASSERT_TRUE(desktop.CaptureWindow(dialog, CapturePath("file_dialog")));
    Key(VK_ESC);
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

}  // namespace
}  // namespace pm::test
