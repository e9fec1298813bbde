// Windows that take part in drags on the headless desktop: each answers DM_DRAGOVER as told,
// logs the drag messages it gets, reads the items of a drop (then frees the drag information
// as a real target does), and may start a drag of file items when the user drags on it.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pm/drag.h"
#include "pm/drag_testing.h"
#include "pm/testing.h"

namespace pm::test {

struct DragMessage {
    HWND hwnd = NULLHANDLE;
    ULONG msg = 0;
    PDRAGINFO info = nullptr;
    POINTL pos{};   // DM_DRAGOVER and DM_DROP
    bool operator==(const DragMessage& other) const;
};
void PrintTo(const DragMessage& m, std::ostream* os);

// What a dropped item said: DrgQueryStrName of its mechanism and format, folder and name with
// the buffer sizes the windows of the player use.
struct DroppedItem {
    std::string format, folder, name;
    bool operator==(const DroppedItem&) const = default;
};

struct DragWindowSetup {
    USHORT answer = DOR_DROP;
    USHORT operation = DO_COPY;
    std::vector<std::string> dragPaths;   // files it drags when the user drags on it; none: no drag
    std::string format = "<DRM_OS2FILE,DRF_UNKNOWN>";
};

class DragTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Create(LONG x, LONG y, LONG cx, LONG cy, const DragWindowSetup& setup);
    std::vector<DragMessage> TakeLog();

public:
    // The drop's items, and what DrgDrag of the last drag returned.
    static std::vector<DroppedItem>& Dropped();
    static HWND& DragResult();
    static PDRAGINFO& DragInfo();   // of the last drag started, freed when it ended
    // The last drop's DRAGINFO record as its target saw it, and its items' string handles.
    static DRAGINFO& DropHeader();
    static std::vector<HSTR>& DropHandles();

protected:
    pm::testing::Desktop desktop;
};

DragMessage Over(HWND hwnd, PDRAGINFO info, LONG x, LONG y);
DragMessage Leave(HWND hwnd, PDRAGINFO info);
DragMessage DropOn(HWND hwnd, PDRAGINFO info, LONG x, LONG y);

}  // namespace pm::test
