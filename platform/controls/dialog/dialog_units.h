// Dialog units: a quarter of the dialog font's average character width across, an eighth of
// its character height up.
#pragma once

#include <string>

#include "pm/types.h"

namespace pm::ctl {

constexpr const char* kDefaultDialogFont = "8.Helv";

struct DialogUnits {
    double x = 1;   // pels per horizontal unit
    double y = 1;   // pels per vertical unit
};

DialogUnits UnitsOfFont(const std::string& fontNameSize);
LONG ToPelsX(const DialogUnits& units, LONG du);
LONG ToPelsY(const DialogUnits& units, LONG du);

}  // namespace pm::ctl
