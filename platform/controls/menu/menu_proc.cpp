// The WC_MENU window procedure: one handler per message.
#include <algorithm>
#include <cstring>

#include "control_classes.h"
#include "control_data.h"
#include "menu_data.h"
#include "menu_paint.h"
#include "menu_session.h"

namespace pm::ctl {
namespace {

// The first parameter of the messages that look an item up by id: the id in the low word, the wish
// to search submenus in the high word.
struct IdParam {
    USHORT id;
    bool includeSubmenus;
};
IdParam IdOf(MPARAM mp1) { return {SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0}; }

MRESULT Result(LONG value) { return MRFROMLONG(value); }

// The pointer goes into the `items` vector, so inserting or erasing an item makes it invalid.
MenuEntry* EntryOf(const ItemRef& ref) {
    MenuData* data = MenuDataOf(ref.menu);
    return ref && data ? &data->items[static_cast<std::size_t>(ref.index)] : nullptr;
}

// Copies the item and its text into the record and returns the index it got, or MIT_ERROR with the
// menu unchanged.
MRESULT InsertItem(HWND menu, MenuData& data, const MENUITEM* item, PCSZ text) {
    if (!item) return Result(MIT_ERROR);
    const auto count = static_cast<SHORT>(data.items.size());
    // MIT_END and positions past the end append: with 3 items, position 10 becomes 3.
    const SHORT position = item->iPosition == MIT_END || item->iPosition > count ? count : item->iPosition;
    if (position < 0) return Result(MIT_ERROR);
    MenuEntry entry{*item, text ? text : ""};
    if (entry.item.afStyle & MIS_SUBMENU) {
        // Checked before the vector is touched, so a handle that is not a menu leaves no
        // half-inserted item.
        if (!MenuDataOf(entry.item.hwndSubMenu)) return Result(MIT_ERROR);
        WinSetOwner(entry.item.hwndSubMenu, menu);
    } else {
        entry.item.hwndSubMenu = NULLHANDLE;
    }
    // The highlight is kept only in `data.hilite`; QueryItem and QueryItemAttr add the bit back
    // when asked.
    entry.item.afAttribute &= ~MIA_HILITED;
    data.items.insert(data.items.begin() + position, std::move(entry));
    // Keeps the highlight on the same item: with item 2 highlighted, an insert at 1 or 2 makes it
    // 3, an insert at 3 leaves it.
    if (data.hilite >= position) ++data.hilite;
    InvalidateMenu(menu, data, true);
    return Result(position);
}

// Removes the item from the menu that holds it, which may be a submenu, and returns how many items
// that menu has left. The item's own submenu is destroyed with it.
MRESULT DeleteItem(HWND menu, MPARAM mp1) {
    const auto [id, includeSubmenus] = IdOf(mp1);
    const ItemRef ref = FindItem(menu, id, includeSubmenus);
    MenuData* holder = MenuDataOf(ref.menu);
    if (!ref || !holder) return Result(MIT_ERROR);
    // Read before the erase, which destroys the entry.
    const HWND submenu = holder->items[static_cast<std::size_t>(ref.index)].Submenu();
    holder->items.erase(holder->items.begin() + ref.index);
    if (holder->hilite == ref.index) {
        holder->hilite = -1;
    } else if (holder->hilite > ref.index) {
        --holder->hilite;
    }
    InvalidateMenu(ref.menu, *holder, true);
    // Counted before the submenu window is destroyed, so the record is not needed after that call.
    const auto left = static_cast<LONG>(holder->items.size());
    if (submenu) WinDestroyWindow(submenu);
    return Result(left);
}

// The mask selects the attributes to change and `bits` gives their new values. With MIA_CHECKED as
// mask and 0 as bits, the check mark goes and everything else stays.
MRESULT SetItemAttr(HWND menu, MPARAM mp1, MPARAM mp2) {
    const auto [id, includeSubmenus] = IdOf(mp1);
    const ItemRef ref = FindItem(menu, id, includeSubmenus);
    MenuEntry* entry = EntryOf(ref);
    if (!entry) return Result(FALSE);
    const USHORT mask = SHORT1FROMMP(mp2);
    const USHORT bits = SHORT2FROMMP(mp2);
    const USHORT kept = mask & ~MIA_HILITED;   // the highlight is the menu's own state
    entry->item.afAttribute = static_cast<USHORT>((entry->item.afAttribute & ~kept) | (bits & kept));
    MenuData& holder = *MenuDataOf(ref.menu);
    // A request to highlight goes through SetHilite, and only for a selectable item. The highlight
    // is dropped when it is cleared explicitly or when the item has just become disabled.
    if ((mask & MIA_HILITED) && (bits & MIA_HILITED) && entry->Selectable()) {
        SetHilite(ref.menu, ref.index);
    } else if (holder.hilite == ref.index && (((mask & MIA_HILITED) && !(bits & MIA_HILITED)) || !entry->Selectable())) {
        SetHilite(ref.menu, -1);
    }
    InvalidateMenu(ref.menu, holder, false);
    return Result(TRUE);
}

// Returns only the attributes named in the mask, with the highlight taken from the menu's record.
MRESULT QueryItemAttr(HWND menu, MPARAM mp1, MPARAM mp2) {
    const auto [id, includeSubmenus] = IdOf(mp1);
    const ItemRef ref = FindItem(menu, id, includeSubmenus);
    const MenuEntry* entry = EntryOf(ref);
    if (!entry) return Result(0);
    USHORT attributes = entry->item.afAttribute;
    if (MenuDataOf(ref.menu)->hilite == ref.index) attributes |= MIA_HILITED;
    return Result(attributes & SHORT1FROMMP(mp2));
}

// Searches submenus too, since the high word of `mp1` carries no flag here. A null text empties
// the item, and the layout is rebuilt because widths may change.
MRESULT SetItemText(HWND menu, MPARAM mp1, MPARAM mp2) {
    const ItemRef ref = FindItem(menu, SHORT1FROMMP(mp1), true);
    MenuEntry* entry = EntryOf(ref);
    if (!entry) return Result(FALSE);
    const auto* text = static_cast<PCSZ>(PVOIDFROMMP(mp2));
    entry->text = text ? text : "";
    InvalidateMenu(ref.menu, *MenuDataOf(ref.menu), true);
    return Result(TRUE);
}

// The high word of `mp1` is the buffer size. Returns the number of characters copied without the
// terminator, 0 if there is no such item or no room.
MRESULT QueryItemText(HWND menu, MPARAM mp1, MPARAM mp2) {
    const MenuEntry* entry = EntryOf(FindItem(menu, SHORT1FROMMP(mp1), true));
    const USHORT size = SHORT2FROMMP(mp1);
    auto* buffer = static_cast<char*>(PVOIDFROMMP(mp2));
    if (!entry || !buffer || size == 0) return Result(0);
    // One byte is kept for the terminator: with size 5, "Delete" is copied as "Dele" and 4 is
    // returned.
    const std::size_t n = std::min<std::size_t>(entry->text.size(), size - 1u);
    std::memcpy(buffer, entry->text.data(), n);
    buffer[n] = '\0';
    return Result(static_cast<LONG>(n));
}

MRESULT QueryItem(HWND menu, MPARAM mp1, MPARAM mp2) {
    const auto [id, includeSubmenus] = IdOf(mp1);
    const ItemRef ref = FindItem(menu, id, includeSubmenus);
    const MenuEntry* entry = EntryOf(ref);
    auto* out = static_cast<MENUITEM*>(PVOIDFROMMP(mp2));
    if (!entry || !out) return Result(FALSE);
    *out = entry->item;
    // The stored position goes stale as items come and go, so the index found is reported instead.
    out->iPosition = static_cast<SHORT>(ref.index);
    if (MenuDataOf(ref.menu)->hilite == ref.index) out->afAttribute |= MIA_HILITED;
    return Result(TRUE);
}

MRESULT ItemIdFromPosition(const MenuData& data, MPARAM mp1) {
    const auto position = static_cast<SHORT>(SHORT1FROMMP(mp1));
    if (position < 0 || position >= static_cast<SHORT>(data.items.size())) return Result(MIT_ERROR);
    return Result(data.items[static_cast<std::size_t>(position)].item.id);
}

MRESULT Create(HWND menu) { return Result(AttachData(menu, std::make_unique<MenuData>()) ? FALSE : TRUE); }

// The record is detached first and freed on return; its items are still needed here to find the
// submenus. Each submenu destroys its own in turn.
void Destroy(HWND menu) {
    std::unique_ptr<MenuData> data = DetachData<MenuData>(menu);
    if (!data) return;
    // Submenus are top-level windows of their own: they go with the item that holds them.
    for (const MenuEntry& entry : data->items) {
        if (entry.Submenu()) WinDestroyWindow(entry.Submenu());
    }
}

MRESULT MenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    // Handled before the lookup below, because this is the message that attaches the record.
    if (msg == WM_CREATE) return Create(hwnd);
    MenuData* data = DataOf<MenuData>(hwnd);
    if (!data) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    switch (msg) {
    case WM_DESTROY: Destroy(hwnd); return nullptr;
    case WM_PAINT: PaintMenu(hwnd, *data); return nullptr;
    case MM_INSERTITEM: return InsertItem(hwnd, *data, static_cast<const MENUITEM*>(PVOIDFROMMP(mp1)), static_cast<PCSZ>(PVOIDFROMMP(mp2)));
    case MM_DELETEITEM: return DeleteItem(hwnd, mp1);
    case MM_QUERYITEMCOUNT: return Result(static_cast<LONG>(data->items.size()));
    case MM_SETITEMATTR: return SetItemAttr(hwnd, mp1, mp2);
    case MM_QUERYITEMATTR: return QueryItemAttr(hwnd, mp1, mp2);
    case MM_SETITEMTEXT: return SetItemText(hwnd, mp1, mp2);
    case MM_QUERYITEMTEXT: return QueryItemText(hwnd, mp1, mp2);
    case MM_QUERYITEM: return QueryItem(hwnd, mp1, mp2);
    case MM_ITEMIDFROMPOSITION: return ItemIdFromPosition(*data, mp1);
    case MM_ENDMENUMODE: EndMenuSession(hwnd); return Result(TRUE);
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

// The class check comes first, so the data of another control is never read as a MenuData.
MenuData* MenuDataOf(HWND menu) { return IsOfClass(menu, WC_MENU) ? DataOf<MenuData>(menu) : nullptr; }

void RegisterMenuClass() { WinRegisterClass(NULLHANDLE, WC_MENU, MenuWndProc, 0, kControlWords); }

}  // namespace pm::ctl
