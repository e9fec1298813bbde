/*
 * Converts between dialog units and pels by measuring a font. WinMapDlgPoints measures the font of
 * the dialog's record, or the default one when there is no record, and scales each point in place.
 */
#include "dialog_units.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "dialog_record.h"
#include "pm/gpi.h"
#include "window_services.h"

namespace pm::ctl {

DialogUnits UnitsOfFont(const std::string& fontNameSize) {
    const HPS hps = win::CreateMeasuringPS(fontNameSize);
    DialogUnits units;
    FONTMETRICS metrics;
    if (hps && GpiQueryFontMetrics(hps, sizeof metrics, &metrics)) {
        // The minimum of 1 keeps the scale above zero, as WinMapDlgPoints divides by it. An
        // average width of 6 gives 1.5 pels per unit, so 10 units become 15 pels. If measuring
        // fails, both scales stay 1.
        units.x = std::max<LONG>(metrics.lAveCharWidth, 1) / 4.0;
        units.y = std::max<LONG>(metrics.lMaxBaselineExt, 1) / 8.0;
    }
    win::DestroyMeasuringPS(hps);
    return units;
}

LONG ToPelsX(const DialogUnits& units, LONG du) { return static_cast<LONG>(std::lround(du * units.x)); }
LONG ToPelsY(const DialogUnits& units, LONG du) { return static_cast<LONG>(std::lround(du * units.y)); }

}  // namespace pm::ctl

BOOL WinMapDlgPoints(HWND hwndDlg, POINTL* prgwptl, ULONG cwpt, BOOL fCalcWindowCoords) {
    if (!prgwptl && cwpt > 0) return FALSE;
    const auto record = pm::ctl::FindDialogRecord(hwndDlg);
    const pm::ctl::DialogUnits units = pm::ctl::UnitsOfFont(record ? record->font : pm::ctl::kDefaultDialogFont);
    for (ULONG i = 0; i < cwpt; ++i) {
        POINTL& p = prgwptl[i];
        if (fCalcWindowCoords) {
            p = {pm::ctl::ToPelsX(units, p.x), pm::ctl::ToPelsY(units, p.y)};
        } else {
            p = {static_cast<LONG>(std::lround(p.x / units.x)), static_cast<LONG>(std::lround(p.y / units.y))};
        }
    }
    return TRUE;
}
