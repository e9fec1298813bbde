// Lookup of registered resources inside the layer.
#pragma once

#include "gpi/surface.h"
#include "pm/types.h"

namespace pm::res {

// The decoded bitmap resource, or null when the module has no bitmap of that id.
const gpi::Surface* FindBitmap(HMODULE module, ULONG id);

}  // namespace pm::res
