// A toolbar with the player's buttons in a top-level owner window on the headless desktop.
// The owner records the commands it receives and the messages the bar forwards to it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/toolbar.h"
#include "pm/testing.h"

namespace toolbar_test {

struct Received {
    ULONG msg = 0;
    MPARAM mp1 = nullptr;
    MPARAM mp2 = nullptr;
};

// What the owner got since the last call: the command numbers, in order.
std::vector<USHORT> TakeCommands();
// Everything the owner got since the last call but pointer moves and paints.
std::vector<Received> TakeReceived();
// The errors the toolbar reported.
std::vector<std::string>& ErrorsShown();

class ToolBarTest : public ::testing::Test {
protected:
    static constexpr LONG kOwnerX = 100;
    static constexpr LONG kOwnerY = 100;
    static constexpr LONG kBarHeight = 26;

    void SetUp() override;
    void TearDown() override;

    // Creates the bar (with creation data when given) and adds the player's twelve elements.
    void CreateBar(const ToolBarCreateData* data = nullptr, LONG ownerY = kOwnerY);
    ToolButton& Button(USHORT command);
    // The desktop point in the middle of a button.
    POINTL Centre(const ToolButton& button) const;
    // Where the pointer is over the bar but over no button (right of the last one).
    POINTL OffButtons() const;
    // The bar's pixel in its own coordinates.
    ULONG Pixel(LONG x, LONG y) const { return desktop.WindowPixel(bar, x, y); }

    pm::testing::Desktop desktop;
    HWND owner = NULLHANDLE;
    HWND bar = NULLHANDLE;
    ToolBarState* state = nullptr;  // returned for the first separator
    LONG ownerY = kOwnerY;
};

}  // namespace toolbar_test
