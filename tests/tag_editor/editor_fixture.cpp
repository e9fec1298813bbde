#include "editor_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/dialog_ids.h"
#include "host/resource_ids.h"
#include "playlist/playlist_window_state.h"
#include "pm/dialog.h"
#include "settings/settings.h"
#include "tags/genres.h"

// The player's resource script and bitmaps, compiled into this test.
BOOL RegisterPlayerResources();

namespace tag_editor_test {
namespace {

// Must match the number of entries in kTags, which is indexed with n - 1, and the paths listed in
// SetUp.
constexpr int kSongCount = 3;

// The result is 0 on success; the command's own output is thrown away.
int Run(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }
// Keeps a text with spaces, such as First Light, one shell argument. The text must hold no single
// quote, which would end the quoting early.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The songs as lame made them, once per test process.
class MadeSongs {
public:
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    MadeSongs() : folder_(std::filesystem::temp_directory_path() / ("zephtun-tag-editor-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(folder_);
        const std::string tone = (folder_ / "tone.wav").string();
        // One second of tone serves as the sound of all the songs. The failure is a non-fatal one
        // because gtest's fatal assertions cannot be used in a constructor.
        if (Run("sox -q -n -r 44100 -c 2 " + Quoted(tone) + " synth 1 sine 440") != 0) ADD_FAILURE() << "sox failed";
        for (int n = 1; n <= kSongCount; ++n) {
            const SongTag& tag = kTags[n - 1];
            const std::string song = Path(n);
            if (Run("lame --quiet -b 128 --id3v1-only --tt " + Quoted(tag.title) + " --ta " + Quoted(tag.artist) +
                    " --tl " + Quoted(tag.album) + " --ty " + Quoted(tag.year) + " --tc " + Quoted(tag.comment) + " " +
                    Quoted(tone) + " " + Quoted(song)) != 0) {
                ADD_FAILURE() << "lame failed for " << song;
            }
            // The genre byte directly: lame knows only the genres it names.
            std::fstream file(song, std::ios::binary | std::ios::in | std::ios::out);
            // The genre is the last byte of the 128-byte ID3v1 tag, which ends the file. Opening
            // for reading and writing together keeps the rest of the song; song 3 gets its 200
            // this way.
            file.seekp(-1, std::ios::end);
            file.put(static_cast<char>(tag.genre));
        }
    }
    ~MadeSongs() {
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string Path(int n) const { return (folder_ / ("song" + std::to_string(n) + ".mp3")).string(); }

private:
    std::filesystem::path folder_;
};

const MadeSongs& Songs() {
    // Built on the first call, from SetUp, when kTags is already initialised; a namespace-level
    // object placed here would be built before it.
    static const MadeSongs songs;
    return songs;
}

// Cuts at the first zero byte, then drops trailing spaces. A full slot without a zero is taken
// whole, and one of only spaces gives an empty string, since npos + 1 is 0.
std::string Trimmed(std::string_view slot) {
    slot = slot.substr(0, slot.find('\0'));
    return std::string(slot.substr(0, slot.find_last_not_of(' ') + 1));
}

}  // namespace

// gtest finds this by the argument's type and uses it to print a tag when a comparison fails.
void PrintTo(const SongTag& tag, std::ostream* out) {
    *out << "{" << tag.title << " | " << tag.artist << " | " << tag.album << " | " << tag.year << " | " << tag.comment
         << " | " << tag.genre << "}";
}

void PrintTo(const FieldsShown& fields, std::ostream* out) {
    *out << "{" << fields.title << " | " << fields.artist << " | " << fields.album << " | " << fields.year << " | "
         << fields.comment << " | " << fields.genre << "}";
}

// Genre 8 shows as Jazz and 17 as Rock, while 200 has no name in the genre file. The empty comment
// of song 2 covers a blank field.
const SongTag kTags[3] = {
    {"First Light", "Aurora Quartet", "Northern Skies", "1998", "calm morning", 8},
    {"Second Wind", "Harbour Lights", "Songs of the Coast", "2003", "", 17},
    {"Third Time", "Aurora Quartet", "Northern Skies", "1999", "encore", 200},
};

void TagEditorTest::SetUp() {
    // Tests write to these copies, so the shared originals stay as encoded.
    for (int n = 1; n <= kSongCount; ++n) std::filesystem::copy_file(Songs().Path(n), SongPath(n));
    std::ifstream genres(std::string(ZEPHTUN_SOURCE_DIR) + "/frontend/tags/Genres.txt", std::ios::binary);
    ReadGenreLines(std::string(std::istreambuf_iterator<char>(genres), {}), GenreTable);
    DefaultSettings();
    ASSERT_TRUE(RegisterPlayerResources());
    // By default a question is answered with Cancel; tests that expect another answer set it
    // themselves.
    AnswerBoxes(MBID_CANCEL);
    // Classes are the process's: registered from here, used on the user-interface thread.
    ASSERT_TRUE(StandInList::Register(desktop.Hab()));
    // The count belongs to the class and not to one list, so each test subtracts what was there at
    // its start.
    writesBefore_ = StandInList::WriteCommands();
    OnUi([this] { list_ = std::make_unique<StandInList>(std::vector<std::string>{SongPath(1), SongPath(2), SongPath(3)}); });
    Idle();
}

// The order matters: the editor closes while its list still exists, the list is freed on the
// thread that made it, and the global state is reset only after that thread has stopped.
void TagEditorTest::TearDown() {
    if (Editor() != NULLHANDLE) {
        WinPostMsg(Editor(), WM_CLOSE, MPFROMLONG(1), nullptr);
        Idle();
    }
    OnUi([this] { list_.reset(); });
    ui_.Stop();
    TheTagEditor = TagEditorState{};
    FreeGenres();
    pm::testing::SetMessageBoxAnswerer({});
}

void TagEditorTest::OnUi(const std::function<void()>& call) { ui_.OnUi(call); }

// A failed assertion returns from this function only; the calling helper goes on.
void TagEditorTest::Idle() { ASSERT_EQ(desktop.RunUntilIdle(), pm::testing::RunResult::Idle); }

std::string TagEditorTest::SongPath(int n) const {
    return (folder_.Path() / ("song" + std::to_string(n) + ".mp3")).string();
}

// The tag is the file's last 128 bytes: TAG, then title at 3, artist at 33, album at 63, year at
// 93, comment at 97 and genre at 127. The file must be at least that long. The genre passes
// through unsigned char so that 200 does not turn negative.
SongTag TagEditorTest::FileTag(const std::string& path) {
    const std::string bytes = testhost::ReadBytes(path);
    const std::string_view trailer = std::string_view(bytes).substr(bytes.size() - 128);
    if (trailer.substr(0, 3) != "TAG") return {};
    return {Trimmed(trailer.substr(3, 30)), Trimmed(trailer.substr(33, 30)), Trimmed(trailer.substr(63, 30)),
            Trimmed(trailer.substr(93, 4)), Trimmed(trailer.substr(97, 30)), static_cast<unsigned char>(trailer[127])};
}

std::string TagEditorTest::Id3v2Listing(const std::string& path) {
    std::string output;
    // The deleter closes the pipe on return. If popen fails the pointer is null and the listing
    // stays empty.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("id3v2 -l " + Quoted(path) + " 2>&1").c_str(), "r"), pclose);
    char chunk[1024];
    while (pipe && std::fgets(chunk, sizeof chunk, pipe.get())) output += chunk;
    return output;
}

void TagEditorTest::OpenEditorOn(int n) {
    // Set before the command is posted, because the command takes its row from here.
    ThePlaylistWindow.ContextRow = Row(n);
    // The editor runs modally inside the command: posted, as the menu posts it.
    WinPostMsg(list_->Window(), WM_COMMAND, MPFROMSHORT(CMD_LIST_TAG_EDITOR), nullptr);
    Idle();
    ASSERT_NE(Editor(), NULLHANDLE);
}

std::string TagEditorTest::Text(USHORT id) const {
    char text[512] = {};
    WinQueryWindowText(Control(id), sizeof text, text);
    return text;
}

FieldsShown TagEditorTest::ShownFields() const {
    return {Text(kTagTitleField), Text(kTagArtistField), Text(kTagAlbumField),
            Text(kTagYearField), Text(kTagCommentField), Text(kTagGenreBox)};
}

std::string TagEditorTest::Title() const {
    char text[512] = {};
    WinQueryWindowText(Editor(), sizeof text, text);
    return text;
}

int TagEditorTest::ShownRow() const {
    // Compares row pointers, so two rows with equal texts are still told apart.
    for (int n = 1; n <= kSongCount; ++n) {
        if (TheTagEditor.CurrentRow == Row(n)) return n;
    }
    return 0;
}

void TagEditorTest::Click(USHORT id) {
    RECTL r;
    ASSERT_TRUE(WinQueryWindowRect(Control(id), &r)) << id;
    // The rectangle starts at 0,0 in the control's own coordinates, so half of right and top is
    // the middle; the click needs it in desktop coordinates.
    POINTL middle{r.xRight / 2, r.yTop / 2};
    WinMapWindowPoints(Control(id), HWND_DESKTOP, &middle, 1);
    desktop.Advance(1000);  // no double click
    desktop.Click(middle.x, middle.y);
    Idle();
}

void TagEditorTest::TypeInto(USHORT id, const std::string& text) {
    Click(id);
    // Selects the old text so that the first character typed replaces it. An empty text has no
    // such character, hence the Delete key.
    desktop.Key(0, 'a', KC_CTRL);
    if (text.empty()) {
        desktop.Key(VK_DELETE);
    } else {
        desktop.Type(text);
    }
    Idle();
}

void TagEditorTest::Key(USHORT vkey, USHORT kc) {
    desktop.Key(vkey, 0, kc);
    Idle();
}

void TagEditorTest::RemoveRow(int n) {
    OnUi([this, n] { list_->Remove(static_cast<std::size_t>(n) - 1); });
    Idle();
}

LONG TagEditorTest::CloseFromPlaylist() {
    // Stays -1 if the message is never sent, which differs from the refusal value 1.
    LONG answer = -1;
    OnUi([this, &answer] { answer = LONGFROMMR(WinSendMsg(Editor(), WM_CLOSE, MPFROMLONG(0), nullptr)); });
    Idle();
    return answer;
}

void TagEditorTest::AnswerBoxes(ULONG answer) {
    // The answer is captured by value because the function outlives this call.
    pm::testing::SetMessageBoxAnswerer([answer](const pm::testing::MessageBoxShown&) { return answer; });
}

int TagEditorTest::WriteCommands() const { return StandInList::WriteCommands() - writesBefore_; }

void TagEditorTest::Capture(const std::string& name) {
    const std::string path = std::string(ZEPHTUN_BINARY_DIR) + "/tests/tag_editor_" + name + ".png";
    EXPECT_TRUE(desktop.CaptureWindow(Editor(), path)) << path;
}

}  // namespace tag_editor_test
