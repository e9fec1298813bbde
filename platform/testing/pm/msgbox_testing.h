// Message boxes in tests: a test answers them instead of a user, and every box shown while
// an answerer is installed is recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pm/msgbox.h"

namespace pm::testing {

struct MessageBoxShown {
    std::string title;
    std::string text;
    ULONG style = 0;
    ULONG id = 0;
    HWND owner = NULLHANDLE;
    HWND frame = NULLHANDLE;   // the box, shown and painted when the answerer is called
};

// Returns the MBID_ of one of the box's buttons to press it, or 0 to let the box run, so the
// test drives it with input (or another answer does not fit the box).
using MessageBoxAnswerer = std::function<ULONG(const MessageBoxShown&)>;

// Installs the answerer (an empty one stops answering and recording) and clears the record.
PM_API void SetMessageBoxAnswerer(MessageBoxAnswerer answerer);
// The boxes shown since the answerer was installed, oldest first.
PM_API std::vector<MessageBoxShown> MessageBoxesShown();

}  // namespace pm::testing
