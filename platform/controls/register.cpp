/*
 * Calls the controls' registration functions one after another; a control left out of this list is
 * not registered with the others.
 */
#include "controls/register.h"

namespace pm::ctl {

void RegisterControlClasses() {
    RegisterMenuClass();
    RegisterStaticClass();
    RegisterButtonClass();
    RegisterFrameControlClasses();
    RegisterMessageBoxClass();
    RegisterEntryFieldClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterSliderClass();
    RegisterScrollBarClass();
    RegisterNotebookClass();
}

}  // namespace pm::ctl
