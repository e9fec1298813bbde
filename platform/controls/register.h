// The window classes of the controls, registered with every new desktop.
#pragma once

namespace pm::ctl {

void RegisterControlClasses();

void RegisterMenuClass();
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterFrameControlClasses();   // title bar, min/max and system-menu controls
void RegisterMessageBoxClass();
void RegisterEntryFieldClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterSliderClass();
void RegisterScrollBarClass();
void RegisterNotebookClass();

}  // namespace pm::ctl
