// How the Decoder page shows its two slider values.
#pragma once

#include <cstdint>

#include "text/text.h"

// "Idle + 0" to "Time critical + 31": the class (priority / 32) and the delta within it.
HeapText PriorityText(std::int32_t priority);

// "8 (480 kB)": the buffers and the memory they take.
HeapText BuffersText(std::int32_t buffers);
