// The parameters of a mouse message (WM_MOUSEMOVE, WM_BUTTONn...) as the controls read them.
#pragma once

#include "pm/win.h"

namespace pm::ctl {

// The pointer position of a mouse message's mp1, in window coordinates.
inline POINTL PointOf(MPARAM mp1) {
    return {static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
}
// The KC_ shift flags of a mouse message's mp2.
inline USHORT MouseKeys(MPARAM mp2) { return SHORT2FROMMP(mp2); }

}  // namespace pm::ctl
