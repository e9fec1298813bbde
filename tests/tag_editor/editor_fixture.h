// The tag editor in front of a stand-in for the playlist window (stand_in_list.h) holding rows
// of songs that lame encoded. The user interface runs on a thread of its own, so the modal editor runs while the test types and
// clicks at it; message boxes are answered by the test and recorded.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "playlist/playlist_row.h"
#include "pm/msgbox_testing.h"
#include "pm/testing.h"
#include "stand_in_list.h"
#include "tag_editor/tag_editor.h"
#include "temp_folder.h"
#include "ui_runner.h"

namespace tag_editor_test {

// An ID3v1 tag as a song file holds it.
struct SongTag {
    std::string title, artist, album, year, comment;
    int genre = 255;
    bool operator==(const SongTag&) const = default;
};
void PrintTo(const SongTag& tag, std::ostream* out);

// The editor's six fields as they read.
struct FieldsShown {
    std::string title, artist, album, year, comment, genre;
    bool operator==(const FieldsShown&) const = default;
};
void PrintTo(const FieldsShown& fields, std::ostream* out);

// Songs 1..3 (song1.mp3 ...) are encoded by lame with these tags into a fresh folder for each
// test; the list holds one row for each, in that order.
extern const SongTag kTags[3];

class TagEditorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the call on the user-interface thread and waits for it; it must not run a loop.
    void OnUi(const std::function<void()>& call);
    void Idle();

    PlaylistRow* Row(int n) const { return list_->Row(static_cast<std::size_t>(n) - 1); }
    std::string SongPath(int n) const;
    // The file's tag as it is on disk (all empty when the file has none).
    static SongTag FileTag(const std::string& path);
    // What id3v2 -l prints about the file.
    static std::string Id3v2Listing(const std::string& path);

    // Command 458 for the row, as the playlist window's menu gives it.
    void OpenEditorOn(int n);
    HWND Editor() const { return TheTagEditor.EditorWindow; }
    HWND Control(USHORT id) const { return WinWindowFromID(Editor(), id); }
    std::string Text(USHORT id) const;
    FieldsShown ShownFields() const;
    std::string Title() const;
    bool Enabled(USHORT id) const { return WinIsWindowEnabled(Control(id)) != FALSE; }
    int ShownRow() const;  // 1..3, 0 for none

    void Click(USHORT id);
    // Replaces a field's text by typing: a click in it, Ctrl+A, the characters.
    void TypeInto(USHORT id, const std::string& text);
    void Key(USHORT vkey, USHORT kc = 0);
    // Removes the row as the playlist window does: freed, out of the container, and the editor
    // told that the rows changed.
    void RemoveRow(int n);
    // WM_CLOSE sent as the playlist window sends it; the editor's answer (1: refused).
    LONG CloseFromPlaylist();

    // The save question gets this answer; every box shown is recorded.
    void AnswerBoxes(ULONG answer);
    std::vector<pm::testing::MessageBoxShown> Boxes() const { return pm::testing::MessageBoxesShown(); }
    // The write-tag commands the list received.
    int WriteCommands() const;

    // build/tests/tag_editor_<name>.png
    void Capture(const std::string& name);

    pm::testing::Desktop desktop{{.uiOnThisThread = false}};

private:
    testhost::TempFolder folder_;
    test_fixtures::UiRunner ui_;  // after the desktop, which it needs
    std::unique_ptr<StandInList> list_;  // made and ended on the user-interface thread
    int writesBefore_ = 0;
};

}  // namespace tag_editor_test
