// Drags across the edge of the headless desktop (pm/testing.h), as a program beside ours
// would make and see them. Input goes through the window manager as a real backend's would:
// run the loop (Desktop::RunUntilIdle) to have our windows answer.
#pragma once

#include <string>
#include <vector>

#include "pm/win.h"

namespace pm::testing {

// Another program drags URIs over the desktop: in at a point, moves, then a drop or leaving.
PM_API void OutsideDragEnter(LONG x, LONG y, const std::vector<std::string>& uris);
PM_API void OutsideDragMove(LONG x, LONG y);
PM_API void OutsideDrop(LONG x, LONG y);
PM_API void OutsideDragLeave();

// What that program was told, in order: an answer to each move and one to the drop.
struct OutsideAnswer {
    bool accept = false;
    USHORT operation = 0;   // DO_ operation the window under the pointer asked for
};
PM_API std::vector<OutsideAnswer> OutsideAnswers();

// A drag of ours carried out of our windows: the URIs last offered to the program there,
// at which desktop point, whether the offer stands now and whether it ended with a drop that
// program took. Whether it takes drops is set by the test (it does at first).
struct OutsideOffer {
    std::vector<std::string> uris;
    POINTL pos{};
    bool active = false;
    bool dropped = false;
};
PM_API OutsideOffer LastOutsideOffer();
PM_API void SetOutsideAccepts(bool accepts);

}  // namespace pm::testing
