// A DRAGINFO is shared by the side that drags and the window a drop is handed to; each frees
// it once (DrgFreeDraginfo), and it goes away with the string handles of its items when both
// have.
#pragma once

#include "pm/drag.h"

namespace pm::drag {

// Whether the block is one DrgAllocDraginfo made and not yet freed.
bool IsLiveDraginfo(const DRAGINFO* info);
// The window a drop is handed to becomes one more user, which frees it in its turn.
void AddDraginfoUser(DRAGINFO* info);

}  // namespace pm::drag
