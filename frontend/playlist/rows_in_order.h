// The rows of the playlist window's container, walked in their current order.
#pragma once

#include <vector>

#include "pm/win.h"

struct PlaylistRow;

// Every row of the container from the first to the last; none when it has no rows.
std::vector<PlaylistRow*> RowsInItemOrder(HWND container);
