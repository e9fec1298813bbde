// Names to be opened or inserted, in order; a name may be null.
#pragma once

#include <vector>

#include "text/text.h"

using FileList = std::vector<HeapText>;
