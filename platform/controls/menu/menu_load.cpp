// Menus built from the host's menu resources, or empty for the caller to fill.
#include "menu_data.h"
#include "pm/resources.h"
#include "window_services.h"

namespace pm::ctl {
namespace {

// The window starts hidden and with no size; a popup session sizes, places and shows it later.
HWND NewMenuWindow(HWND owner, ULONG id) {
    return WinCreateWindow(HWND_DESKTOP, WC_MENU, nullptr, 0, 0, 0, 0, 0, owner, HWND_TOP, id, nullptr, nullptr);
}

// Works depth first: a submenu is complete before the item that holds it is inserted. The submenu
// window takes the item's id.
HWND BuildMenu(HWND owner, const MenuTemplate& menuTemplate, ULONG id) {
    const HWND menu = NewMenuWindow(owner, id);
    if (!menu) return NULLHANDLE;
    for (const MenuItemTemplate& itemTemplate : menuTemplate.items) {
        MENUITEM item;
        item.afStyle = itemTemplate.style;
        item.afAttribute = itemTemplate.attributes;
        item.id = itemTemplate.id;
        if ((item.afStyle & MIS_SUBMENU) && itemTemplate.submenu) {
            item.hwndSubMenu = BuildMenu(menu, *itemTemplate.submenu, itemTemplate.id);
        } else {
            // InsertItem refuses a submenu item that has no menu window, so the style is dropped
            // and the entry becomes a plain item.
            item.afStyle &= ~MIS_SUBMENU;
        }
        WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&item), MPFROMP(itemTemplate.text));
    }
    return menu;
}

}  // namespace
}  // namespace pm::ctl

// `idMenu` only selects the template; the window itself gets the id FID_MENU.
HWND WinLoadMenu(HWND hwndOwner, HMODULE hmod, ULONG idMenu) {
    const MenuTemplate* menuTemplate = pm::win::FindMenuTemplate(hmod, idMenu);
    return menuTemplate ? pm::ctl::BuildMenu(hwndOwner, *menuTemplate, FID_MENU) : NULLHANDLE;
}

HWND WinCreateMenu(HWND hwndOwner, ULONG id) { return pm::ctl::NewMenuWindow(hwndOwner, id); }
