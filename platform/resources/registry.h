// Lookup of registered resources inside the layer. Every lookup gives null when the module
// or the resource is missing. Templates are the registered static tables; images are decoded
// on first use and stay valid until their module is registered again.
#pragma once

#include "gpi/surface.h"
#include "pm/resources.h"
#include "pm/types.h"

namespace pm::res {

const MenuTemplate* FindMenu(HMODULE module, ULONG id);
const AccelTableTemplate* FindAccelTable(HMODULE module, ULONG id);
const DialogTemplate* FindDialog(HMODULE module, ULONG id);

// The decoded bitmap resource, or null when the module has no bitmap of that id.
const gpi::Surface* FindBitmap(HMODULE module, ULONG id);
const gpi::Surface* FindIcon(HMODULE module, ULONG id);

}  // namespace pm::res
