// Which accelerator entry a key press matches.
#pragma once

#include <span>

#include "pm/accel.h"

namespace pm::ctl {

// AF_VIRTUALKEY and AF_SCANCODE entries need exactly their shift keys; an AF_CHAR entry needs
// its Ctrl and Alt exactly, Shift only when it names it (the character often needs Shift to
// be typed), and compares letters ignoring case. Key releases match nothing.
bool AccelMatches(const ACCEL& entry, const CHARMSG& key);
const ACCEL* FindAccel(std::span<const ACCEL> table, const CHARMSG& key);

}  // namespace pm::ctl
