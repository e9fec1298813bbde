/*
 * Builds a list of songs in a container control and answers its notifications. Each record is a
 * Song, a record core followed by string pointers, and the columns find their strings by offset
 * within it. Every string is a separate heap block noted in one shared set, so an edit can replace
 * a block in Reallocate and FreeDemoTexts can still release whatever is left. Opening sets the
 * report flag first, then creates the windows, inserts the records, sets up the columns and shows
 * the frame; from then on notifications travel from ClientProc to Notified and out through Report.
 */
#include "demo_window.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "string_columns.h"

namespace cnr_demo {
namespace {

constexpr PCSZ kClientClass = "CnrDemoClient";
constexpr USHORT kCnrId = 400;

// The core must stay the first member: the same pointer is used as a Song and as a PRECORDCORE,
// and AddSongs asks for only the bytes beyond the core as extra record data.
struct Song {
    MINIRECORDCORE core;   // pszIcon: the file name
    PSZ time, bitrate, title, artist, album, year, genre, comment;
};

struct State {
    bool report = false;
    // Holds exactly the blocks that Text and Reallocate handed out and that are not yet freed; a
    // block freed elsewhere without being erased here would be freed twice.
    std::set<char*> texts;
} g_state;   // one demo window per program

char* Text(const std::string& s) {
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    g_state.texts.insert(p);
    return p;
}

// Prints "-" for a null record or one without a name, and flushes so that a program reading
// through a pipe gets each line at once.
void Report(const char* what, PRECORDCORE record, const char* extra = "") {
    if (!g_state.report) return;
    std::printf("%s %s%s\n", what, record && record->pszIcon ? record->pszIcon : "-", extra);
    std::fflush(stdout);
}

// Deterministic variety: words picked by a small generator.
struct Words {
    unsigned seed;
    // The comma runs the step first and then returns bits 16 to 30 of the new seed, a value from 0
    // to 32767. Unsigned wraparound is part of the generator: seed 7 becomes 3429651764, Next
    // returns 19564, and a list of eight yields index 4.
    unsigned Next() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; }
    // The list must not be empty, since its size is the divisor.
    std::string Pick(std::initializer_list<const char*> list) { return *(list.begin() + Next() % list.size()); }
};

void Fill(Song& song, int i, Words& w) {
    const std::string title = w.Pick({"Blue", "Night", "Electric", "Quiet", "Golden", "Paper", "Winter", "Neon"}) + " " +
                              w.Pick({"River", "Garden", "Machine", "Heart", "Avenue", "Signal", "Harbour", "Light"});
    char number[16];
    // Numbers start at 1 and are padded to four digits, so index 0 gives "0001" and index 3999
    // gives "4000".
    std::snprintf(number, sizeof number, "%04d", i + 1);
    song.core.pszIcon = Text(std::string(number) + " - " + title + ".mp3");
    char time[16];
    std::snprintf(time, sizeof time, "%02u:%02u", 1 + w.Next() % 9, w.Next() % 60);
    song.time = Text(time);
    song.bitrate = Text(w.Pick({"128 kb/s", "192 kb/s", "256 kb/s", "320 kb/s", "64 kb/s"}));
    // A second copy of the title already used in the file name: each field owns its block, because
    // an edit frees the old text of that one field.
    song.title = Text(title);
    song.artist = Text(w.Pick({"The Lanterns", "Mira Okafor", "Static Hymns", "Jonas Velde", "Cardinal Six", "Ana Brook"}));
    song.album = Text(w.Pick({"First Light", "Tides", "Open Roads", "Echoes of May", "Low Sun", "City Lines"}));
    song.year = Text(std::to_string(1970 + w.Next() % 55));
    song.genre = Text(w.Pick({"Rock", "Jazz", "Pop", "Folk", "Electronic", "Blues", "Classical"}));
    song.comment = Text(w.Pick({"", "live", "remastered", "from the radio", "demo take", "bonus track"}));
}

void SetupColumns(HWND cnr) {
    constexpr ULONG kTag = CFA_LEFT | CFA_SEPARATOR | CFA_HORZSEPARATOR;
    constexpr ULONG kNumber = CFA_RIGHT | CFA_SEPARATOR | CFA_HORZSEPARATOR | CFA_FIREADONLY;
    const StringColumn table[9] = {
        {"Filename", offsetof(MINIRECORDCORE, pszIcon), CFA_LEFT | CFA_HORZSEPARATOR | CFA_FIREADONLY},
        {"Time", offsetof(Song, time), kNumber},
        {"Bitrate", offsetof(Song, bitrate), kNumber},
        {"Title", offsetof(Song, title), kTag},
        {"Artist", offsetof(Song, artist), kTag},
        {"Album", offsetof(Song, album), kTag},
        {"Year", offsetof(Song, year), kTag},
        {"Genre", offsetof(Song, genre), kTag},
        {"Comment", offsetof(Song, comment), CFA_LEFT | CFA_HORZSEPARATOR},
    };
    const std::vector<PFIELDINFO> columns = AddStringColumns(cnr, table);
    CNRINFO info;
    info.flWindowAttr = CV_DETAIL | CA_DETAILSVIEWTITLES;
    // The last column left of the split bar; naming the first column leaves the other eight in the
    // right pane.
    info.pFieldInfoLast = columns.front();
    info.xVertSplitbar = 220;
    // The mask names the members to take over, so a newly set member of info has no effect until
    // its CMA_ flag is added here.
    WinSendMsg(cnr, CM_SETCNRINFO, MPFROMP(&info), MPFROMLONG(CMA_FLWINDOWATTR | CMA_PFIELDINFOLAST | CMA_XVERTSPLITBAR));
}

void AddSongs(HWND cnr, int count) {
    // One request yields all the records as a chain linked through preccNextRecord. A null result
    // simply ends the loop below before it starts.
    auto* song = static_cast<Song*>(PVOIDFROMMR(
        WinSendMsg(cnr, CM_ALLOCRECORD, MPFROMLONG(sizeof(Song) - sizeof(MINIRECORDCORE)), MPFROMLONG(count))));
    Words words{7};
    RECORDINSERT insert;
    insert.pRecordOrder = reinterpret_cast<PRECORDCORE>(CMA_END);
    insert.cRecordsInsert = 1;
    for (int i = 0; i < count && song; ++i) {
        // The link is read before the insertion, because the container uses that field for its own
        // list once it owns the record.
        auto* next = reinterpret_cast<Song*>(song->core.preccNextRecord);
        Fill(*song, i, words);
        WinSendMsg(cnr, CM_INSERTRECORD, MPFROMP(song), MPFROMP(&insert));
        song = next;
    }
    // A count of zero with no array stands for all records, so one message makes the container
    // take note of every text.
    WinSendMsg(cnr, CM_INVALIDATERECORD, nullptr, MPFROM2SHORT(0, CMA_TEXTCHANGED));
}

// Swaps the cell's buffer for one of the size asked, terminator included. The old pointer leaves
// the set before it is freed, and the new zeroed block joins it, so the later cleanup meets each
// block once. A request for 0 bytes still gets one byte, an empty string.
MRESULT Reallocate(CNREDITDATA& edit) {
    if (*edit.ppszText) {
        g_state.texts.erase(*edit.ppszText);
        std::free(*edit.ppszText);
    }
    *edit.ppszText = static_cast<char*>(std::calloc(edit.cbText ? edit.cbText : 1, 1));
    g_state.texts.insert(*edit.ppszText);
    return MRFROMLONG(TRUE);
}

MRESULT Notified(HWND hwnd, USHORT code, MPARAM mp2) {
    const HWND cnr = WinWindowFromID(hwnd, kCnrId);
    switch (code) {
    case CN_EMPHASIS: {
        const auto* e = static_cast<const NOTIFYRECORDEMPHASIS*>(PVOIDFROMMP(mp2));
        // The mask says which attributes changed and the record says their present state; a change
        // of the cursor alone is not reported.
        if (e->fEmphasisMask & CRA_SELECTED) {
            Report((e->pRecord->flRecordAttr & CRA_SELECTED) ? "selected" : "deselected", e->pRecord);
        }
        return nullptr;
    }
    case CN_ENTER: Report("enter", static_cast<const NOTIFYRECORDENTER*>(PVOIDFROMMP(mp2))->pRecord); return nullptr;
    case CN_CONTEXTMENU: {
        const auto record = static_cast<PRECORDCORE>(PVOIDFROMMP(mp2));
        // The record is null when the menu was asked for away from any row; then nothing is marked
        // and the report shows "-".
        if (record) WinSendMsg(cnr, CM_SETRECORDEMPHASIS, MPFROMP(record), MPFROM2SHORT(TRUE, CRA_SOURCE));
        Report("contextmenu", record);
        return nullptr;
    }
    case CN_BEGINEDIT: Report("beginedit", static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp2))->pRecord); return nullptr;
    case CN_REALLOCPSZ: return Reallocate(*static_cast<CNREDITDATA*>(PVOIDFROMMP(mp2)));
    case CN_ENDEDIT: {
        const auto* e = static_cast<const CNREDITDATA*>(PVOIDFROMMP(mp2));
        const std::string text = std::string(" ") + (e->ppszText && *e->ppszText ? *e->ppszText : "");
        Report("endedit", e->pRecord, text.c_str());
        return nullptr;
    }
    case CN_INITDRAG: Report("initdrag", static_cast<const CNRDRAGINIT*>(PVOIDFROMMP(mp2))->pRecord); return nullptr;
    default: return nullptr;
    }
}

MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_SIZE:
        WinSetWindowPos(WinWindowFromID(hwnd, kCnrId), HWND_TOP, 0, 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2), SWP_MOVE | SWP_SIZE);
        return nullptr;
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == kCnrId) return Notified(hwnd, SHORT2FROMMP(mp1), mp2);
        return nullptr;
    case WM_CHAR: {
        const CHARMSG key = CHARMSGFROMMP(mp1, mp2);
        // Only the press of Escape counts, not its release. The posted WM_QUIT makes WinGetMsg
        // return false, which ends the caller's message loop.
        if (!(key.fs & KC_KEYUP) && (key.fs & KC_VIRTUALKEY) && key.vkey == VK_ESC) WinPostMsg(hwnd, WM_QUIT, nullptr, nullptr);
        return MRFROMLONG(TRUE);
    }
    case WM_ERASEBACKGROUND: return MRFROMLONG(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

DemoWindow OpenDemo(HAB hab, LONG x, LONG y, LONG cx, LONG cy, int rows, bool report) {
    g_state.report = report;
    WinRegisterClass(hab, kClientClass, ClientProc, CS_SIZEREDRAW | CS_CLIPCHILDREN, 0);
    DemoWindow demo;
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX;
    demo.frame = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, "Container demo", 0, 0, 0, &demo.client);
    // The caller recognises failure by the handles still being null.
    if (!demo.frame) return demo;
    // Created with no size; the WM_SIZE that follows the sizing of the frame stretches it over the
    // client.
    demo.cnr = WinCreateWindow(demo.client, WC_CONTAINER, "", WS_VISIBLE | CCS_EXTENDSEL | CCS_MINIRECORDCORE, 0, 0, 0, 0,
                               demo.client, HWND_TOP, kCnrId, nullptr, nullptr);
    static const char font[] = "9.Helv";
    WinSetPresParam(demo.cnr, PP_FONTNAMESIZE, sizeof font, const_cast<char*>(font));
    AddSongs(demo.cnr, rows);
    SetupColumns(demo.cnr);
    WinSetWindowPos(demo.frame, HWND_TOP, x, y, cx, cy, SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    WinSetFocus(HWND_DESKTOP, demo.cnr);
    return demo;
}

// Walks the list with one message per step, so the cost grows with the index: index 2009 takes
// 2010 queries. The walk stops as soon as a query returns null.
PRECORDCORE RecordAt(HWND cnr, int index) {
    auto r = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORD, nullptr, MPFROM2SHORT(CMA_FIRST, CMA_ITEMORDER))));
    for (int i = 0; i < index && r; ++i) {
        r = static_cast<PRECORDCORE>(PVOIDFROMMR(WinSendMsg(cnr, CM_QUERYRECORD, MPFROMP(r), MPFROM2SHORT(CMA_NEXT, CMA_ITEMORDER))));
    }
    return r;
}

void FreeDemoTexts() {
    for (char* p : g_state.texts) std::free(p);
    // Emptied so that a second call, or a demo opened later, does not meet freed pointers.
    g_state.texts.clear();
}

}  // namespace cnr_demo
