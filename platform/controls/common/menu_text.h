// Texts of menu items: "~" before the mnemonic character, "\t" before the key name shown at
// the right ("~Play\tP").
#pragma once

#include <string_view>

#include "char_fold.h"

namespace pm::ctl {

struct ItemText {
    std::string_view label;     // still with its "~"
    std::string_view keyName;   // empty when none
};
ItemText SplitItemText(std::string_view text);

// The mnemonic character in lower case, 0 when the label has none.
char32_t MnemonicOf(std::string_view label);

}  // namespace pm::ctl
