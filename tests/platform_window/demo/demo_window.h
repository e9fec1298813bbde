// A frame whose client draws with the layer's graphics: lines, boxes, text in "8.Helv" and
// "System VIO", and a resource bitmap stretched to twice its size. Used by the demo program
// and by the test that checks its pixels.
#pragma once

#include <string>

#include "pm/win.h"

namespace pm::demo {

constexpr ULONG kBitmapId = 700;   // <id>.png in the image folder registered for module 0
constexpr LONG kFrameCx = 320;
constexpr LONG kFrameCy = 200;

// Known places in client coordinates.
constexpr RECTL kFilledBox{10, 100, 60, 140};         // filled blue
constexpr LONG kRedLineY = 10;                        // red line from x 10 to 300
constexpr RECTL kOutlineBox{70, 100, 120, 140};       // green outline, 1 pel
constexpr POINTL kBitmapAt{200, 100};                 // lower-left corner of the 64 x 64 bitmap
constexpr RECTL kHelvText{10, 60, 300, 80};           // "8.Helv" text line
constexpr POINTL kVioTextAt{10, 30};                  // "System VIO" text baseline start

// Writes the demo's bitmap as <kBitmapId>.png into `folder`: 4 x 4 pels in four colours,
// red lower left, green lower right, blue upper left, yellow upper right.
bool WriteDemoBitmap(const std::string& folder);
// Registers module 0's resources with that folder and the window class.
BOOL RegisterDemo(HAB hab, const std::string& imageFolder);
// Creates the frame, shown at (x, y) on the desktop; the client in *client.
HWND CreateDemoFrame(LONG x, LONG y, HWND* client);

}  // namespace pm::demo
