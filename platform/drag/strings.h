// The whole text of a drag string handle, for the layer's own use (the public call cuts it to
// a buffer); nothing for an unknown handle.
#pragma once

#include <optional>
#include <string>

#include "pm/drag.h"

namespace pm::drag {

std::optional<std::string> TextOf(HSTR hstr);

}  // namespace pm::drag
