// Asking for file names: what the file dialog is started with, and what the user's choice,
// several choices or a cancel hand back.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "playlist/file_prompts.h"
#include "pm/filedlg_testing.h"
#include "pm/testing.h"

namespace {

using pm::testing::FileDialogAnswer;
using pm::testing::FileDialogShown;

// Scripts the file dialog's answer and then checks both sides of AskFileName and AskFileNames: the
// fields the dialog was started with, and what the caller's name or list holds afterwards. A test
// sets its answer, makes the call, and then reads the recorded dialog through OnlyDialog. The
// answerer lives outside the fixture, so TearDown clears it before the next test. The last test
// goes without the fixture, because it needs a desktop whose UI runs on another thread.
class FilePrompts : public ::testing::Test {
protected:
    void TearDown() override { pm::testing::SetFileDialogAnswerer({}); }

    // Every dialog is answered so; the record starts anew.
    void Answer(FileDialogAnswer answer) {
        pm::testing::SetFileDialogAnswerer(
            [answer](const FILEDLG&) -> std::optional<FileDialogAnswer> { return answer; });
    }

    // An empty record yields a default FileDialogShown, so a dialog that never ran fails the
    // expectations instead of calling front() on an empty vector.
    static FileDialogShown OnlyDialog() {
        const std::vector<FileDialogShown> shown = pm::testing::FileDialogsShown();
        EXPECT_EQ(shown.size(), 1u);
        return shown.empty() ? FileDialogShown{} : shown.front();
    }

    static std::vector<std::string> Names(const FileList& list) {
        std::vector<std::string> names;
        for (const HeapText& name : list) names.emplace_back(name.View());
        return names;
    }

    pm::testing::Desktop desktop;
};

TEST_F(FilePrompts, OneNameStartsAtTheNameAndFilterAndTakesTheChoice) {
    struct Case {
        const char* what;
        const char* name;
        const char* filter;  // null: none
        bool open;
        const char* initialFile;
        ULONG flags;
    };
    // The initial field is the name with the filter put right after it. A null filter leaves the
    // name alone, and an empty name leaves just the filter. The open flag picks the dialog's style
    // bit.
    const Case cases[] = {
        {"open with a filter", "/music/", "*.mp2; *.mp3", true, "/music/*.mp2; *.mp3", FDS_CENTER | FDS_OPEN_DIALOG},
        {"save without one", "/lists/Playlist.mpl", nullptr, false, "/lists/Playlist.mpl",
         FDS_CENTER | FDS_SAVEAS_DIALOG},
        {"no name yet", "", "*.mpl; *mpl", true, "*.mpl; *mpl", FDS_CENTER | FDS_OPEN_DIALOG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer({DID_OK, {"/chosen/song.mp3"}});  // also clears the record
        // Made anew for each case, because AskFileName overwrites it with the choice.
        HeapText name = HeapText::Copy(c.name);
        EXPECT_TRUE(AskFileName(HWND_DESKTOP, name, "Pick one:", c.filter, c.open));
        EXPECT_EQ(name.View(), "/chosen/song.mp3");
        const FileDialogShown shown = OnlyDialog();
        EXPECT_EQ(shown.title, "Pick one:");
        EXPECT_EQ(shown.initialFile, c.initialFile);
        EXPECT_EQ(shown.flags, c.flags);
    }
}

TEST_F(FilePrompts, ACancelLeavesTheNameAndTheNames) {
    Answer({DID_CANCEL, {}});
    HeapText name = HeapText::Copy("/music/");
    EXPECT_FALSE(AskFileName(HWND_DESKTOP, name, "Pick one:", "*.mp3", true));
    EXPECT_EQ(name.View(), "/music/");

    // The list starts with one entry, so a cancel that emptied it would show.
    FileList names;
    names.push_back(HeapText::Copy("/before.mp3"));
    EXPECT_EQ(AskFileNames(HWND_DESKTOP, "/music/", names, "Pick some:", "*.mp3", true), 0u);
    EXPECT_EQ(Names(names), std::vector<std::string>{"/before.mp3"});
}

TEST_F(FilePrompts, SeveralNamesComeBackFullyQualifiedInTheirOrder) {
    // The names are not in alphabetical order and one has a space in it, so sorting them or
    // splitting at blanks would show.
    const std::vector<std::string> chosen{"/music/b.mp3", "/music/a.mp3", "/music/sub dir/c.mp3"};
    Answer({DID_OK, chosen});
    FileList names;
    EXPECT_EQ(AskFileNames(HWND_DESKTOP, "/music/", names, "Add files:", "*.mp3; *mp3", true), 3u);
    EXPECT_EQ(Names(names), chosen);
    const FileDialogShown shown = OnlyDialog();
    EXPECT_EQ(shown.title, "Add files:");
    EXPECT_EQ(shown.initialFile, "/music/*.mp3; *mp3");
    EXPECT_EQ(shown.flags, FDS_CENTER | FDS_OPEN_DIALOG | FDS_MULTIPLESEL);

    // One file chosen is a list of one; without a folder the dialog starts empty.
    Answer({DID_OK, {"/music/a.mp3"}});
    // The list still holds the three names from above, so ending with one entry means that it is
    // replaced, not appended to. The null folder drops the filter from the initial field as well.
    EXPECT_EQ(AskFileNames(HWND_DESKTOP, nullptr, names, "Add files:", "*.mp3", true), 1u);
    EXPECT_EQ(Names(names), std::vector<std::string>{"/music/a.mp3"});
    EXPECT_EQ(OnlyDialog().initialFile, "");
}

TEST_F(FilePrompts, AnInitialFieldLongerThanTheDialogHoldsIsCut) {
    Answer({DID_CANCEL, {}});
    // With its two slashes the name has CCHMAXPATH * 2 + 2 characters before the filter is added.
    // The first CCHMAXPATH - 1 survive, which leaves one place for the terminating null, and
    // nothing of the filter remains.
    HeapText name = HeapText::Copy("/" + std::string(CCHMAXPATH * 2, 'd') + "/");
    EXPECT_FALSE(AskFileName(HWND_DESKTOP, name, "Pick one:", "*.mp3", true));
    EXPECT_EQ(OnlyDialog().initialFile, name.View().substr(0, CCHMAXPATH - 1));
}

TEST(FilePromptFailure, ADialogThatCannotRunIsReported) {
    // The UI runs elsewhere: this thread has no message queue, so no dialog can run here.
    pm::testing::Desktop desktop({.uiOnThisThread = false});
    HeapText name = HeapText::Copy("/music/");
    EXPECT_FALSE(AskFileName(HWND_DESKTOP, name, "Pick one:", "*.mp3", true));
    EXPECT_EQ(name.View(), "/music/");
    FileList names;
    EXPECT_EQ(AskFileNames(HWND_DESKTOP, "/music/", names, "Pick some:", "*.mp3", true), 0u);
    // The results, false and 0, are the same as after a cancel; the report is the error alarm, one
    // for each call.
    EXPECT_EQ(desktop.Alarms(), (std::vector<ULONG>{WA_ERROR, WA_ERROR}));
}

}  // namespace
