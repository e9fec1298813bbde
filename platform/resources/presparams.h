// Presentation parameters of a template in the packed form WinCreateWindow takes.
#pragma once

#include <span>
#include <vector>

#include "pm/resources.h"

namespace pm::res {

// A PRESPARAMS block: the byte count of the records, then each record as id, byte count
// and bytes, packed without gaps. Empty when there are no parameters (pass null then).
std::vector<BYTE> PackPresParams(std::span<const PresParamTemplate> params);

}  // namespace pm::res
