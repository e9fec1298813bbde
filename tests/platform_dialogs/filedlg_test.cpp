// The file dialog, driven as a user drives it (keys and clicks on its lists and field), and
// answered through the testing hook.
#include <atomic>
#include <cstring>
#include <fstream>

#include "dialog_fixture.h"
#include "pm/filedlg.h"
#include "pm/filedlg_testing.h"
#include "pm/listbox.h"
#include "pm/msgbox_testing.h"
#include "temp_tree.h"

namespace pm::test {
namespace {

// Runs the file dialog on the UI thread while the test thread types and clicks, then checks what
// came back in the FILEDLG structure. The fixture builds a small folder tree, starts the dialog
// without waiting for its end, and finds it as the active window once the UI is idle. The
// structure is shared by both threads, so its results are read after the flag for the finished
// call has turned true. Helpers turn list positions into clicks and read list contents through
// messages. The last test installs an answerer instead, so that calls return at once with prepared
// answers.
constexpr ULONG kFileList = DID_FILES_LB;
constexpr ULONG kFileNameField = DID_FILENAME_ED;
constexpr ULONG kFolderList = DID_DIRECTORY_LB;
constexpr ULONG kFolderPath = DID_PATH_ST;
constexpr ULONG kTypeCombo = DID_FILTER_CB;

class FileDialog : public DialogTest {
protected:
    void SetUp() override {
        // The names cover what the lists must tell apart: a subfolder, a hidden folder, a hidden
        // file, endings in both letter cases and a file of another type.
        tree.Make({"music/", "music/rock/", "music/.cache/", "music/a.mp3", "music/B.MP3", "music/c.txt", "music/.hidden.mp3",
                   "music/rock/d.mp3"});
    }
    void TearDown() override {
        StopUi();   // a dialog still open writes into `fd` as it ends
        // The answerer lives outside the fixture, and a test may install one that refers to its
        // own local variables, so it must be removed before the next test.
        pm::testing::SetMessageBoxAnswerer({});
    }

    // Starts the dialog on the UI thread; `done` turns true when it has returned.
    void Start(ULONG flags, const std::string& fullFile) {
        fd.fl = flags | FDS_CENTER;
        // strncpy fills the rest of the range with zeros, so a longer path left by an earlier run
        // in the same structure does not show through.
        std::strncpy(fd.szFullFile, fullFile.c_str(), sizeof fd.szFullFile - 1);
        // WinFileDlg returns only when the dialog ends, so waiting for it here would block the
        // very input that has to end it. The result is stored before the flag is set, so a test
        // that sees the flag can read it.
        StartOnUi([this] {
            result = WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd);
            done = true;
        });
        Idle();
        dialog = WinQueryActiveWindow(HWND_DESKTOP);
    }
    HWND Part(ULONG id) const { return WinWindowFromID(dialog, id); }
    std::vector<std::string> Items(ULONG id) const {
        std::vector<std::string> out;
        const HWND list = Part(id);
        const int count = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, nullptr, nullptr));
        for (int i = 0; i < count; ++i) {
            char text[256];
            // The message takes the index in the low half and the buffer size in the high half of
            // its first parameter.
            WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(i), sizeof text), MPFROMP(text));
            out.emplace_back(text);
        }
        return out;
    }
    // The middle of the index-th item of a list (all items fit in these tests).
    POINTL ItemPoint(ULONG id, int index) const { return ListRowPoint(Part(id), index); }
    void DoubleClickItem(ULONG id, int index) {
        const POINTL p = ItemPoint(id, index);
        desktop.DoubleClick(p.x, p.y);
        Idle();
        // Lets the double-click time run out, so that a click following this one is not joined to
        // it.
        desktop.Advance(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 1);
    }
    void ClickItem(ULONG id, int index, USHORT kc = 0) {
        const POINTL p = ItemPoint(id, index);
        // A nonzero kc presses the Ctrl key itself around the click, with kc as the key state sent
        // along.
        if (kc) desktop.KeyDown(VK_CTRL, 0, kc);
        desktop.Click(p.x, p.y);
        if (kc) desktop.KeyUp(VK_CTRL, 0, 0);
        Idle();
        desktop.Advance(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 1);
    }
    void TypeLine(const std::string& text) {
        desktop.Type(text);
        Key(VK_NEWLINE);
    }

    TempTree tree;
    // WinFileDlg works on this structure from the UI thread, so it must outlive the dialog.
    FILEDLG fd;
    std::atomic<bool> done = false;
    HWND result = NULLHANDLE;
    HWND dialog = NULLHANDLE;
};

TEST_F(FileDialog, ShowsTheFolderFilteredWithoutHiddenNamesAndChoosesByDoubleClick) {
    Start(FDS_OPEN_DIALOG, tree.Path("music") + "/*.mp3; *.MP3");
    EXPECT_EQ(Items(kFolderList), (std::vector<std::string>{"..", "rock"}));
    // The order ignores letter case, "c.txt" is left out by the masks, and ".hidden.mp3" is left
    // out although its ending fits.
    EXPECT_EQ(Items(kFileList), (std::vector<std::string>{"a.mp3", "B.MP3"}));
    EXPECT_NE(TextOf(Part(kFolderPath)).find("music"), std::string::npos);
    EXPECT_EQ(TextOf(Part(kTypeCombo)), "*.mp3; *.MP3");
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Part(kFileNameField));
    DoubleClickItem(kFileList, 1);
    ASSERT_TRUE(done);
    // The return value tells that the dialog ran, not what was chosen; that is in lReturn, and
    // cancelling gives TRUE too.
    EXPECT_EQ(result, TRUE);
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, tree.Path("music/B.MP3").c_str());
    EXPECT_EQ(fd.ulFQFCount, 1u);
    // Without FDS_MULTIPLESEL no list is handed out, so there is nothing to free; the path stands
    // in szFullFile alone.
    EXPECT_EQ(fd.papszFQFilename, nullptr);
}

TEST_F(FileDialog, TheFileListScrollsWithTheWheel) {
    // Each temporary stream creates an empty file and closes it at once. Counting from 100 gives
    // all numbers three digits, so sorting by name is also sorting by number.
    for (int i = 0; i < 30; ++i) std::ofstream(tree.Path("music") + "/song" + std::to_string(100 + i) + ".mp3");
    Start(FDS_OPEN_DIALOG, tree.Path("music") + "/*.mp3");
    const POINTL over = ItemPoint(kFileList, 1);
    desktop.Wheel(over.x, over.y, -2);
    Idle();
    // Two notches towards the user move the list by six rows, three for each notch.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(Part(kFileList), LM_QUERYTOPINDEX, nullptr, nullptr)), 6);
    Key(VK_ESC);
    EXPECT_TRUE(done);
}

TEST_F(FileDialog, FoldersOpenByDoubleClickAndEnterAndTheTypeListFilters) {
    Start(FDS_OPEN_DIALOG, tree.Path("music") + "/*.mp3");
    DoubleClickItem(kFolderList, 1);   // rock
    // The mask given at the start stays in force when the folder changes.
    EXPECT_EQ(Items(kFileList), std::vector<std::string>{"d.mp3"});
    EXPECT_EQ(Items(kFolderList), std::vector<std::string>{".."});
    // A single click only selects the entry; the Enter that follows opens it.
    ClickItem(kFolderList, 0);
    Key(VK_NEWLINE);                   // .. with the keyboard
    EXPECT_EQ(Items(kFolderList), (std::vector<std::string>{"..", "rock"}));
    // "All files" from the type list.
    Click(Part(kTypeCombo));
    Key(VK_DOWN);
    // Enter chooses from the type list here and must not press the default button, hence the check
    // below that the dialog is still open.
    Key(VK_NEWLINE);
    EXPECT_EQ(Items(kFileList), (std::vector<std::string>{"a.mp3", "B.MP3", "c.txt"}));
    EXPECT_FALSE(done);
    Key(VK_ESC);
    ASSERT_TRUE(done);
    EXPECT_EQ(fd.lReturn, DID_CANCEL);
}

TEST_F(FileDialog, TypedFoldersMasksAndNamesWithTheKeyboardOnly) {
    Start(FDS_OPEN_DIALOG, tree.Path("music") + "/");
    TypeLine("rock");
    EXPECT_EQ(Items(kFileList), std::vector<std::string>{"d.mp3"});
    // The line is cleared after it has opened a folder, so the next one can be typed without
    // deleting anything.
    EXPECT_EQ(TextOf(Part(kFileNameField)), "");
    TypeLine("..");
    TypeLine("*.txt");
    EXPECT_EQ(Items(kFileList), std::vector<std::string>{"c.txt"});
    EXPECT_EQ(TextOf(Part(kTypeCombo)), "*.txt");
    TypeLine("*.mp3");
    TypeLine("*.txt");   // a type typed before is chosen again, not added twice
    // Three entries: the two masks typed here and the one present from the start. A duplicate
    // would make four.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(Part(kTypeCombo), LM_QUERYITEMCOUNT, nullptr, nullptr)), 3);
    EXPECT_EQ(Items(kFileList), std::vector<std::string>{"c.txt"});
    // Tab to the file list, pick the one file with the keyboard.
    Key(VK_TAB);
    Key(VK_TAB);
    ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), Part(kFileList));
    // The list has the focus but no chosen row yet; Down picks the only file and Enter accepts it.
    Key(VK_DOWN);
    Key(VK_NEWLINE);
    ASSERT_TRUE(done);
    EXPECT_STREQ(fd.szFullFile, tree.Path("music/c.txt").c_str());
}

TEST_F(FileDialog, OpenInsistsOnAnExistingFile) {
    std::vector<std::string> warned;
    // Takes the place of the real message box, which would otherwise wait for a click: it notes
    // the text and answers OK.
    pm::testing::SetMessageBoxAnswerer([&](const pm::testing::MessageBoxShown& box) {
        warned.push_back(box.text);
        return MBID_OK;
    });
    Start(FDS_OPEN_DIALOG, tree.Path("music") + "/");
    TypeLine("missing.mp3");
    // A refused name keeps the dialog open, so a second line can be typed into the same one.
    EXPECT_FALSE(done);
    ASSERT_EQ(warned.size(), 1u);
    EXPECT_NE(warned[0].find("missing.mp3"), std::string::npos);
    TypeLine("a.mp3");   // the refused name is selected, ready to be typed over
    ASSERT_TRUE(done);
    EXPECT_STREQ(fd.szFullFile, tree.Path("music/a.mp3").c_str());
}

TEST_F(FileDialog, SaveAsTakesANewNameOrAnExistingOne) {
    // Set before the start, because the helper fills in only the flags and the file name.
    fd.pszTitle = "Save playlist as:";
    Start(FDS_SAVEAS_DIALOG, tree.Path("music") + "/Playlist.mpl");
    EXPECT_EQ(TextOf(dialog), "Save playlist as:");
    // The tilde marks the letter that serves as the button's keyboard shortcut.
    EXPECT_EQ(TextOf(Part(DID_OK)), "~Save");
    EXPECT_EQ(TextOf(Part(kFileNameField)), "Playlist.mpl");
    TypeLine("new list.mpl");   // replaces the selected proposal
    ASSERT_TRUE(done);
    EXPECT_EQ(fd.lReturn, DID_OK);
    EXPECT_STREQ(fd.szFullFile, tree.Path("music/new list.mpl").c_str());
    // The flag is still true from the first run; left so, the check after the second run would
    // pass even if that dialog had never closed.
    done = false;
    Start(FDS_SAVEAS_DIALOG, tree.Path("music") + "/c.txt");
    Key(VK_NEWLINE);
    ASSERT_TRUE(done);
    EXPECT_STREQ(fd.szFullFile, tree.Path("music/c.txt").c_str());
}

TEST_F(FileDialog, MultipleSelectionHandsBackEveryChosenFileFullyQualified) {
    Start(FDS_OPEN_DIALOG | FDS_MULTIPLESEL, tree.Path("music") + "/*");
    ClickItem(kFileList, 0);
    EXPECT_EQ(TextOf(Part(kFileNameField)), "a.mp3");
    // Ctrl adds "c.txt" to the selection and skips "B.MP3" at index 1. The name field holds one
    // name at most, so it is empty with two chosen.
    ClickItem(kFileList, 2, KC_CTRL);
    EXPECT_EQ(TextOf(Part(kFileNameField)), "");
    Click(Part(DID_OK));
    ASSERT_TRUE(done);
    ASSERT_EQ(fd.lReturn, DID_OK);
    ASSERT_EQ(fd.ulFQFCount, 2u);
    ASSERT_NE(fd.papszFQFilename, nullptr);
    EXPECT_STREQ((*fd.papszFQFilename)[0], tree.Path("music/a.mp3").c_str());
    EXPECT_STREQ((*fd.papszFQFilename)[1], tree.Path("music/c.txt").c_str());
    // The first chosen file is given here as well as in the list.
    EXPECT_STREQ(fd.szFullFile, tree.Path("music/a.mp3").c_str());
    EXPECT_TRUE(WinFreeFileDlgList(fd.papszFQFilename));
    // The list was released by the call before, so a second attempt with the same pointer reports
    // FALSE.
    EXPECT_FALSE(WinFreeFileDlgList(fd.papszFQFilename));
}

TEST_F(FileDialog, IsKeptWhollyOnTheScreen) {
    struct Case {
        const char* what;
        RECTL owner;  // the owner's frame; empty: no owner
        ULONG flags;
        LONG x, y;                // asked for without FDS_CENTER
        LONG expectX, expectY;    // -1: centred on the owner in that direction
        const char* capture = nullptr;
    };
    // The dialog is 363 x 319 pels on the 1024 x 768 screen.
    const Case cases[] = {
        {"centred on an owner near the bottom", {212, 4, 812, 100}, FDS_CENTER, 0, 0, -1, 0, "file_dialog_over_low_owner"},
        {"centred on an owner at the top right, partly off screen", {900, 700, 1160, 796}, FDS_CENTER, 0, 0, 1024 - 363, 768 - 319},
        {"asked for below and left of the screen", {}, 0, -50, -200, 0, 0},
        {"asked for beyond the top right", {}, 0, 800, 600, 1024 - 363, 768 - 319},
        {"asked for on the screen", {}, 0, 100, 200, 100, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HWND owner = HWND_DESKTOP;
        // An empty rectangle fails this test, and the desktop then stays the owner.
        if (c.owner.xRight > c.owner.xLeft) {
            OnUi([&] {
                ULONG frameFlags = FCF_TITLEBAR | FCF_DLGBORDER;
                owner = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &frameFlags, nullptr, "Player", 0, NULLHANDLE, 1, nullptr);
                WinSetWindowPos(owner, HWND_TOP, c.owner.xLeft, c.owner.yBottom, c.owner.xRight - c.owner.xLeft,
                                c.owner.yTop - c.owner.yBottom, SWP_MOVE | SWP_SIZE | SWP_SHOW);
            });
        }
        fd = FILEDLG{};
        // The fixture's own start is not used here, since it always adds FDS_CENTER and always
        // takes the desktop as owner.
        fd.fl = FDS_OPEN_DIALOG | c.flags;
        fd.x = c.x;
        fd.y = c.y;
        std::strncpy(fd.szFullFile, (tree.Path("music") + "/*.mp3").c_str(), sizeof fd.szFullFile - 1);
        done = false;
        StartOnUi([this, owner] {
            result = WinFileDlg(HWND_DESKTOP, owner, &fd);
            done = true;
        });
        Idle();
        dialog = WinQueryActiveWindow(HWND_DESKTOP);
        SWP swp;
        WinQueryWindowPos(dialog, &swp);
        // The expected positions are worked out for exactly this size, so a different one stops
        // the test before they are compared.
        ASSERT_EQ(swp.cx, 363);
        ASSERT_EQ(swp.cy, 319);
        // For the first case this is 212 + (600 - 363) / 2 = 330. Its height would be centred at 4
        // + (96 - 319) / 2 = -107, below the screen, so 0 is expected there. The second case would
        // start at 849 and run past 1024, so its x is pulled back to 661.
        const LONG centred = c.owner.xLeft + (c.owner.xRight - c.owner.xLeft - swp.cx) / 2;
        EXPECT_EQ(swp.x, c.expectX < 0 ? centred : c.expectX);
        EXPECT_EQ(swp.y, c.expectY);
        if (c.capture) {
            ASSERT_TRUE(desktop.CaptureDesktop(CapturePath(c.capture)));
        }
        Key(VK_ESC);
        ASSERT_TRUE(done);
        // The owner was created on the UI thread and is destroyed there too, after its dialog has
        // ended. The desktop is not ours to destroy.
        if (owner != HWND_DESKTOP) OnUi([owner] { WinDestroyWindow(owner); });
    }
}

TEST_F(FileDialog, AnsweringHookRecordsAndAnswers) {
    pm::testing::SetFileDialogAnswerer([](const FILEDLG& asked) -> std::optional<pm::testing::FileDialogAnswer> {
        // Tested first because the request for several files also carries the flag for opening;
        // one answer has two paths, the next is a cancel without paths, and the last has a single
        // path.
        if (asked.fl & FDS_MULTIPLESEL) return pm::testing::FileDialogAnswer{DID_OK, {"/x/a.mp3", "/x/b.mp3"}};
        if (asked.fl & FDS_SAVEAS_DIALOG) return pm::testing::FileDialogAnswer{DID_CANCEL, {}};
        return pm::testing::FileDialogAnswer{DID_OK, {"/x/one.mp3"}};
    });
    FILEDLG many;
    many.fl = FDS_OPEN_DIALOG | FDS_MULTIPLESEL | FDS_CENTER;
    many.pszTitle = "Add";
    std::strcpy(many.szFullFile, "/x/*.mp3");
    // Called straight from the test thread, since the answerer replies without a dialog that would
    // need input.
    ASSERT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &many), TRUE);
    ASSERT_EQ(many.ulFQFCount, 2u);
    EXPECT_STREQ((*many.papszFQFilename)[1], "/x/b.mp3");
    EXPECT_TRUE(WinFreeFileDlgList(many.papszFQFilename));
    FILEDLG save;
    save.fl = FDS_SAVEAS_DIALOG;
    ASSERT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &save), TRUE);
    EXPECT_EQ(save.lReturn, DID_CANCEL);
    FILEDLG one;
    one.fl = FDS_OPEN_DIALOG;
    ASSERT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &one), TRUE);
    EXPECT_STREQ(one.szFullFile, "/x/one.mp3");
    const auto shown = pm::testing::FileDialogsShown();
    // Each answered call is recorded in order, with its title, starting file and flags as the
    // caller gave them.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].title, "Add");
    EXPECT_EQ(shown[0].initialFile, "/x/*.mp3");
    EXPECT_EQ(shown[1].flags, FDS_SAVEAS_DIALOG);
    // The answerer is removed first, so the two refusals below come from the check of the
    // arguments.
    pm::testing::SetFileDialogAnswerer({});
    FILEDLG tooSmall;
    // A size smaller than the structure is refused with NULLHANDLE, as is a null pointer; a
    // cancelled dialog, by contrast, returns TRUE.
    tooSmall.cbSize = 8;
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &tooSmall), NULLHANDLE);
    EXPECT_EQ(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr), NULLHANDLE);
}

}  // namespace
}  // namespace pm::test

