// Message sequences as tables: a logging window procedure records what its windows receive,
// and ExpectSequence compares that with the expected messages, printing both on a mismatch.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pm/testing.h"
#include "pm/win.h"

namespace pm::test {

struct LoggedMessage {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
};

// One expected entry. Without `checkParams` only window and message are compared; an
// optional entry may be missing from what was logged.
struct Expected {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    bool checkParams = false;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
    bool optional = false;
};
inline Expected Msg(HWND hwnd, ULONG msg) { return {hwnd, msg}; }
inline Expected MsgP(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) { return {hwnd, msg, true, mp1, mp2}; }
inline Expected Optional(HWND hwnd, ULONG msg) { return {hwnd, msg, false, nullptr, nullptr, true}; }

class MessageLog {
public:
    // Messages of no interest to sequence tests (WM_PAINT is logged only when asked for).
    void Record(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
    std::vector<LoggedMessage> Take();   // and clear
    void Clear() { entries_.clear(); }
    bool logPaint = false;

private:
    std::vector<LoggedMessage> entries_;
};

MessageLog& Log();

// The class "LogWindow": logs every message, then default processing, unless the window
// has a `Reaction` for the message, which then answers it.
struct Reaction {
    ULONG msg = 0;
    MRESULT (*act)(HWND, ULONG, MPARAM, MPARAM) = nullptr;
};
void React(HWND hwnd, Reaction reaction);
constexpr const char* kLogClass = "LogWindow";
void RegisterLogClass(HAB hab, ULONG classStyle = 0);
HWND CreateLogWindow(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style = WS_VISIBLE, ULONG id = 0,
                     HWND owner = NULLHANDLE);

std::string Name(ULONG msg);
::testing::AssertionResult SequenceMatches(const std::vector<LoggedMessage>& got, const std::vector<Expected>& want);
#define EXPECT_SEQUENCE(want) EXPECT_TRUE(::pm::test::SequenceMatches(::pm::test::Log().Take(), want))

}  // namespace pm::test
