// The layer's start-up: a thread anchors itself with WinInitialize; the first one on a desktop
// makes the desktop, which then gets every control class before anything else can use it, and
// takes other programs' drags over its windows.
#include "controls/common/control_classes.h"
#include "drag/outside_drop.h"
#include "pm/win.h"
#include "pm/screen.h"
#include "window/anchor.h"

namespace {

void RegisterControlClasses() {
    pm::ctl::RegisterFrameClass();
    pm::ctl::RegisterMenuClass();
    pm::ctl::RegisterStaticClass();
    pm::ctl::RegisterButtonClass();
    pm::ctl::RegisterFrameControlClasses();
    pm::ctl::RegisterMessageBoxClass();
    pm::ctl::RegisterEntryFieldClass();
    pm::ctl::RegisterListBoxClass();
    pm::ctl::RegisterComboBoxClass();
    pm::ctl::RegisterSliderClass();
    pm::ctl::RegisterScrollBarClass();
    pm::ctl::RegisterNotebookClass();
    pm::ctl::RegisterContainerClass();
    pm::drag::TakeOutsideDrags();
}

}  // namespace

HAB WinInitialize(ULONG) { return pm::win::AnchorThread(RegisterControlClasses); }

BOOL WinTerminate(HAB hab) { return pm::win::ReleaseAnchor(hab); }

BOOL PmOpenDisplay() { return pm::win::OpenDisplayBeforeAnchors(); }
