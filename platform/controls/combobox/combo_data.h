// The record of a combo box window and the pieces of the control that share it.
#pragma once

#include "pm/combobox.h"

namespace pm::ctl {

struct ComboData {
    HWND entry = NULLHANDLE;   // none for CBS_DROPDOWNLIST
    HWND list = NULLHANDLE;    // a child for CBS_SIMPLE, else a hidden desktop window
    bool dropped = false;
    bool focused = false;      // CBS_DROPDOWNLIST: the combo box itself has the focus
    bool syncing = false;      // the combo box selects in its list itself: keep the entry text
    LONG listHeight = 0;       // pels of the drop-down list; 0 until known
};

ULONG KindOf(HWND combo);   // CBS_SIMPLE, CBS_DROPDOWN or CBS_DROPDOWNLIST
LONG EntryHeight(HWND combo);
// The drop button; empty for CBS_SIMPLE.
RECTL ButtonRect(HWND combo);
void LayoutCombo(HWND combo, ComboData& data);
void PaintCombo(HWND combo, const ComboData& data);
void Redraw(HWND combo, const ComboData& data);

void ShowList(HWND combo, ComboData& data, bool show);
// The text of the selected item, empty when none.
std::string SelectedText(const ComboData& data);
// WM_CONTROL from the entry field or the list.
MRESULT PartNotified(HWND combo, ComboData& data, MPARAM mp1);
MRESULT ComboChar(HWND combo, ComboData& data, MPARAM mp1, MPARAM mp2);

}  // namespace pm::ctl
