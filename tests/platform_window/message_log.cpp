/*
 * Records the messages that reach windows of the log class and compares them with an expected
 * list. LogWndProc first writes each message to the shared log, then lets a Reaction set for that
 * window answer it, and otherwise paints or falls back to default processing. Tests drain the log
 * with Take and pass it to SequenceMatches. The log and the reactions are static and outlive a
 * test, so fixtures clear the log themselves.
 */
#include "message_log.h"

#include <cstdio>
#include <map>

namespace pm::test {

MessageLog& Log() {
    static MessageLog log;
    return log;
}

void MessageLog::Record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Leaves out just the entry; the window procedure still handles the paint.
    if (msg == WM_PAINT && !logPaint) return;
    entries_.push_back({hwnd, msg, mp1, mp2});
}

std::vector<LoggedMessage> MessageLog::Take() {
    std::vector<LoggedMessage> out;
    // The swap leaves the log empty, so a second Take right after returns nothing.
    out.swap(entries_);
    return out;
}

namespace {

std::map<HWND, Reaction>& Reactions() {
    static std::map<HWND, Reaction> reactions;   // handles are never reused
    return reactions;
}

MRESULT LogWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Recorded before any handler runs, so messages from a nested loop inside a Reaction come
    // after the one that started it.
    Log().Record(hwnd, msg, mp1, mp2);
    // A Reaction is keyed by the window handle, which a test gets only after WM_CREATE has been
    // handled.
    if (msg != WM_CREATE) {
        auto it = Reactions().find(hwnd);
        // The handler may call React for its own window: that replaces the map entry, while the
        // function already called runs on.
        if (it != Reactions().end() && it->second.msg == msg) return it->second.act(hwnd, msg, mp1, mp2);
    }
    // The begin and end pair validates the update region; without it WM_PAINT would keep coming
    // and the queue would not become idle.
    if (msg == WM_PAINT) {
        RECTL update;
        const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

// One Reaction per window: a later call replaces the earlier one, even for a different message.
void React(HWND hwnd, Reaction reaction) { Reactions()[hwnd] = reaction; }

void RegisterLogClass(HAB hab, ULONG classStyle) { WinRegisterClass(hab, kLogClass, LogWndProc, classStyle, 8); }

HWND CreateLogWindow(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id, HWND owner) {
    return WinCreateWindow(parent, kLogClass, "", style, x, y, cx, cy, owner, HWND_TOP, id, nullptr, nullptr);
}

std::string Name(ULONG msg) {
    static const std::map<ULONG, const char*> names{
        {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SHOW, "WM_SHOW"},
        {WM_MOVE, "WM_MOVE"}, {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
        {WM_COMMAND, "WM_COMMAND"}, {WM_CONTROL, "WM_CONTROL"}, {WM_QUIT, "WM_QUIT"}, {WM_CLOSE, "WM_CLOSE"},
        {WM_VSCROLL, "WM_VSCROLL"}, {WM_HSCROLL, "WM_HSCROLL"},
        {WM_PAINT, "WM_PAINT"}, {WM_TIMER, "WM_TIMER"}, {WM_SETWINDOWPARAMS, "WM_SETWINDOWPARAMS"},
        {WM_QUERYWINDOWPARAMS, "WM_QUERYWINDOWPARAMS"}, {WM_ERASEBACKGROUND, "WM_ERASEBACKGROUND"},
        {WM_PRESPARAMCHANGED, "WM_PRESPARAMCHANGED"}, {WM_CHAR, "WM_CHAR"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
        {WM_BUTTON1DOWN, "WM_BUTTON1DOWN"}, {WM_BUTTON1UP, "WM_BUTTON1UP"}, {WM_BUTTON1DBLCLK, "WM_BUTTON1DBLCLK"},
        {WM_BUTTON2DOWN, "WM_BUTTON2DOWN"}, {WM_BUTTON2UP, "WM_BUTTON2UP"}, {WM_BUTTON2DBLCLK, "WM_BUTTON2DBLCLK"},
        {WM_BUTTON1MOTIONSTART, "WM_BUTTON1MOTIONSTART"}, {WM_BUTTON1MOTIONEND, "WM_BUTTON1MOTIONEND"},
        {WM_BUTTON1CLICK, "WM_BUTTON1CLICK"}, {WM_BUTTON2MOTIONSTART, "WM_BUTTON2MOTIONSTART"},
        {WM_BUTTON2MOTIONEND, "WM_BUTTON2MOTIONEND"}, {WM_BUTTON2CLICK, "WM_BUTTON2CLICK"},
        {WM_BEGINDRAG, "WM_BEGINDRAG"}, {WM_CONTEXTMENU, "WM_CONTEXTMENU"}};
    if (auto it = names.find(msg); it != names.end()) return it->second;
    char buf[32];
    // Unlisted messages print in hex, padded to four digits: 42 becomes 0x002A.
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(msg));
    return buf;
}

namespace {

std::string Describe(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%#lx %s (%p, %p)", static_cast<unsigned long>(hwnd), Name(msg).c_str(), mp1, mp2);
    return buf;
}

}  // namespace

::testing::AssertionResult SequenceMatches(const std::vector<LoggedMessage>& got, const std::vector<Expected>& want) {
    // Walks both lists once; g is the next logged entry. An optional entry that does not match is
    // skipped without moving g: expecting an optional move and then a press, a log with just the
    // press matches at the second step. There is no going back, so an optional entry takes the
    // first message that fits it.
    std::size_t g = 0;
    bool ok = true;
    for (const Expected& e : want) {
        const bool same = g < got.size() && got[g].hwnd == e.hwnd && got[g].msg == e.msg &&
                          (!e.checkParams || (got[g].mp1 == e.mp1 && got[g].mp2 == e.mp2));
        if (same) {
            ++g;
        } else if (!e.optional) {
            ok = false;
            break;
        }
    }
    // Entries left over in the log are a mismatch too; two empty lists match.
    if (ok && g == got.size()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "message sequence differs\n  expected:\n";
    for (const Expected& e : want) {
        failure << "    " << (e.optional ? "(optional) " : "") << Describe(e.hwnd, e.msg, e.mp1, e.mp2)
                << (e.checkParams ? "" : " [params not compared]") << "\n";
    }
    failure << "  got:\n";
    for (const LoggedMessage& m : got) failure << "    " << Describe(m.hwnd, m.msg, m.mp1, m.mp2) << "\n";
    return failure;
}

}  // namespace pm::test
