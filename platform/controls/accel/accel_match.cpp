/*
 * Compares one key press with accelerator entries by virtual key, scan code or character, and
 * picks the first match in table order.
 */
#include "accel_match.h"

#include "char_fold.h"

namespace pm::ctl {

bool AccelMatches(const ACCEL& entry, const CHARMSG& key) {
    if (key.fs & KC_KEYUP) return false;
    const bool shift = (key.fs & KC_SHIFT) != 0;
    const bool ctrl = (key.fs & KC_CTRL) != 0;
    const bool alt = (key.fs & KC_ALT) != 0;
    if (ctrl != ((entry.fs & AF_CONTROL) != 0) || alt != ((entry.fs & AF_ALT) != 0)) return false;
    const bool wantsShift = (entry.fs & AF_SHIFT) != 0;
    if (entry.fs & AF_VIRTUALKEY) return (key.fs & KC_VIRTUALKEY) && key.vkey == entry.key && shift == wantsShift;
    if (entry.fs & AF_SCANCODE) return (key.fs & KC_SCANCODE) && key.scancode == entry.key && shift == wantsShift;
    // An unasked Shift is let through here, unlike in the two exact comparisons above.
    if (wantsShift && !shift) return false;
    char32_t typed = key.chr;
    // Ctrl+C may come as 3, and 3 + 96 is 'c'. Zero means no character and matches nothing.
    if (ctrl && typed >= 1 && typed <= 26) typed += 'a' - 1;   // Ctrl+letter typed as a control code
    return typed != 0 && FoldCase(typed) == FoldCase(entry.key);
}

const ACCEL* FindAccel(std::span<const ACCEL> table, const CHARMSG& key) {
    for (const ACCEL& entry : table) {
        if (AccelMatches(entry, key)) return &entry;
    }
    return nullptr;
}

}  // namespace pm::ctl
