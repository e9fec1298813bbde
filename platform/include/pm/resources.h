// Resources of a module: menus, accelerator tables, dialog templates, bitmaps and icons.
//
// The player registers its resources at start as module 0, "the executable's resources".
// Menus, accelerator tables and dialog templates are tables compiled from a resource script
// by pmrc; bitmaps and icons are PNG files in a folder, read when first used.
#pragma once

#include <span>

#include "pm/accel.h"
#include "pm/menu.h"
#include "pm/types.h"

// ---- Menus ----------------------------------------------------------------------------------
// Styles (MIS_) and attributes (MIA_) are those of pm/menu.h.
struct MenuTemplate;

struct MenuItemTemplate {
    USHORT id = 0;
    USHORT style = MIS_TEXT;
    USHORT attributes = 0;                 // the state the item starts with
    PCSZ text = "";                        // "~" marks the mnemonic character
    const MenuTemplate* submenu = nullptr;  // with MIS_SUBMENU
};

struct MenuTemplate {
    ULONG id = 0;  // a submenu carries the id of its item
    std::span<const MenuItemTemplate> items = {};
};

// ---- Accelerator tables ---------------------------------------------------------------------
// Entries are ACCEL records of pm/accel.h.
struct AccelTableTemplate {
    ULONG id = 0;
    std::span<const ACCEL> entries = {};
};

// ---- Dialog templates -----------------------------------------------------------------------
// A presentation parameter as a PP_ id and its bytes (a text includes its NUL; a colour or
// number is 4 bytes in the machine's order).
struct PresParamTemplate {
    ULONG id = 0;
    std::span<const BYTE> value = {};
};

// Positions and sizes are in dialog units, counted from the lower left of the dialog:
// a horizontal unit is a quarter of the dialog font's average character width, a vertical
// unit an eighth of its character height.
struct DialogItemTemplate {
    PCSZ className = "";  // a registered class name or a predefined class such as WC_BUTTON
    PCSZ text = "";
    ULONG id = 0;
    ULONG style = 0;      // WS_ bits and the class's own style bits
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    std::span<const PresParamTemplate> presParams = {};
    std::span<const BYTE> controlData = {};  // the class's creation data, empty when none
};

struct DialogTemplate {
    ULONG id = 0;
    PCSZ title = "";
    LONG x = 0;
    LONG y = 0;
    LONG cx = 0;
    LONG cy = 0;
    ULONG frameFlags = 0;   // FCF_ flags of the dialog frame
    ULONG style = 0;        // WS_ and frame style bits
    PCSZ font = nullptr;    // presentation-parameter font such as "8.Helv"; null: the layer's default
    std::span<const PresParamTemplate> presParams = {};
    std::span<const DialogItemTemplate> items = {};
};

// ---- Registration ---------------------------------------------------------------------------
// A bitmap or icon that is not named "<id>.png" (bitmaps) or "icon<id>.png" (icons).
struct ImageFile {
    ULONG id = 0;
    PCSZ fileName = "";  // inside the module's image folder
};

struct ResourceTables {
    std::span<const MenuTemplate> menus = {};
    std::span<const AccelTableTemplate> accelTables = {};
    std::span<const DialogTemplate> dialogs = {};
    std::span<const ImageFile> bitmaps = {};
    std::span<const ImageFile> icons = {};
};

// Registers the resources of a module. The tables must outlive the process's use of them
// (pmrc's tables are static). imageDirectory holds the PNG files; a relative path is taken
// from the directory of the running executable, or, when no such folder is there, from the
// installed program's data folder <prefix>/share/<program>/ (the executable <prefix>/bin/<program>). Registering a module again replaces its
// resources and invalidates the images handed out for it before. FALSE for a null directory.
PM_API BOOL PmRegisterResources(HMODULE module, const ResourceTables& tables, PCSZ imageDirectory);
