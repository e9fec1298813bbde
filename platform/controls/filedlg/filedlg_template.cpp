// The layout of the file dialog, in dialog units of "8.Helv".
#include "filedlg_window.h"
#include "pm/button.h"
#include "pm/combobox.h"
#include "pm/entryfield.h"
#include "pm/listbox.h"
#include "pm/static.h"

namespace pm::ctl {
namespace {

constexpr LONG kWidth = 290;
constexpr LONG kHeight = 196;
// The path static goes without DT_MNEMONIC, so that a "~" in a folder name is shown as it is.
constexpr ULONG kLabel = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC;
constexpr ULONG kStop = WS_VISIBLE | WS_TABSTOP | WS_GROUP;

// The order is also the tab order, and each label stands before the control its mnemonic leads to.
// Heights count from the bottom edge: the combo box's includes its drop-down list, so from -20
// with height 56 it reaches up to 36, next to its label at 24.
constexpr DialogItemTemplate kItems[] = {
    {WC_STATIC, "File ~name:", 0xFFFF, kLabel, 8, 170, 100, 10},
    {WC_ENTRYFIELD, "", DID_FILENAME_ED, kStop | ES_MARGIN | ES_AUTOSCROLL, 8, 156, 274, 13},
    {WC_STATIC, "Folder:", 0xFFFF, kLabel, 8, 140, 32, 10},
    {WC_STATIC, "", DID_PATH_ST, WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER, 40, 140, 242, 10},
    {WC_STATIC, "~Folders:", 0xFFFF, kLabel, 8, 126, 100, 10},
    {WC_LISTBOX, "", DID_DIRECTORY_LB, kStop, 8, 40, 108, 86},
    {WC_STATIC, "F~iles:", 0xFFFF, kLabel, 124, 126, 158, 10},
    {WC_LISTBOX, "", DID_FILES_LB, kStop, 124, 40, 158, 86},
    {WC_STATIC, "File ~type:", 0xFFFF, kLabel, 8, 24, 50, 10},
    {WC_COMBOBOX, "", DID_FILTER_CB, kStop | CBS_DROPDOWNLIST, 60, -20, 222, 56},
    {WC_BUTTON, "~Open", DID_OK, kStop | BS_DEFAULT, 178, 4, 50, 14},
    {WC_BUTTON, "Cancel", DID_CANCEL, WS_VISIBLE | WS_TABSTOP, 232, 4, 50, 14},
};

}  // namespace

DialogTemplate FileDialogTemplate(const FILEDLG& fd) {
    const bool save = (fd.fl & FDS_SAVEAS_DIALOG) && !(fd.fl & FDS_OPEN_DIALOG);
    DialogTemplate tmpl;
    // A null or empty title from the caller falls back to the dialog's kind.
    tmpl.title = fd.pszTitle && *fd.pszTitle ? fd.pszTitle : save ? "Save As" : "Open";
    tmpl.cx = kWidth;
    tmpl.cy = kHeight;
    tmpl.frameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_DLGBORDER;
    // Without this style WinFileDlg places the dialog itself, from the caller's x and y.
    tmpl.style = (fd.fl & FDS_CENTER) ? FS_CENTER : 0;
    tmpl.items = kItems;
    return tmpl;
}

}  // namespace pm::ctl
