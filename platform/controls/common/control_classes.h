// The window classes of the controls, each registered by its own folder; the layer's start-up
// (startup/initialize.cpp) registers them all with every new desktop.
#pragma once

namespace pm::ctl {

// The private classes of the frame's decorations (the title bar is WC_TITLEBAR of pm/frame.h).
constexpr const char* kSysMenuClass = "PmFrameSysMenu";
constexpr const char* kMinMaxClass = "PmFrameMinMax";

void RegisterFrameClass();
void RegisterFrameControlClasses();   // title bar, min/max and system-menu controls
void RegisterMenuClass();
void RegisterStaticClass();
void RegisterButtonClass();
void RegisterMessageBoxClass();
void RegisterEntryFieldClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterSliderClass();
void RegisterScrollBarClass();
void RegisterNotebookClass();
void RegisterContainerClass();

}  // namespace pm::ctl
