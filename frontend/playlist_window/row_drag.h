// Dragging rows: out of the list (to move them or to hand them to other programs as files),
// and drops on the list, of its own rows or of files from elsewhere.
#pragma once

#include "pm/container.h"

// CN_INITDRAG: the row under the pointer is dragged as its song file until the button is
// released.
void DragRowOut(const CNRDRAGINIT& start);

// CN_DRAGOVER: anything may be dropped, anywhere, as a link.
MRESULT RowDragOver();

// CN_DROP: the window's own rows move next to the row dropped on (the end over empty space);
// files from elsewhere are inserted after it.
void DropOnRows(const CNRDRAGINFO& drop);
