// Dialogs and controls of the test notebook's pages, and of a small dialog with a check box.
#pragma once

// The page constants serve as page data and as the dialog ids given to WinLoadDlg. They must stay
// nonzero, because the notebook test's client takes page data of 0 to mean that there is no dialog
// to load.
constexpr unsigned kAudioPage = 1000;
constexpr unsigned kDefaultDeviceBox = 1020;
constexpr unsigned kDownsampleBox = 1040;
constexpr unsigned kMonoBox = 1050;
constexpr unsigned kDeviceList = 1060;

constexpr unsigned kDecoderPage = 1100;
constexpr unsigned kAutoPriorityBox = 1110;
constexpr unsigned kPrioritySlider = 1120;
constexpr unsigned kPriorityText = 1130;
constexpr unsigned kAutoBuffersBox = 1140;
constexpr unsigned kBufferSlider = 1150;
constexpr unsigned kBufferText = 1160;

constexpr unsigned kMiscPage = 1200;
constexpr unsigned kAutoplayBox = 1220;
constexpr unsigned kDimBox = 1230;

constexpr unsigned kScrollPage = 1300;
constexpr unsigned kShowFileName = 1320;
constexpr unsigned kShowTag = 1380;
constexpr unsigned kShowBoth = 1390;
// The values in this group do not rise in order, so look through the whole group before giving a
// new control a number.
constexpr unsigned kScrollOff = 1330;
constexpr unsigned kScrollOnce = 1340;
constexpr unsigned kScrollContinuous = 1310;

constexpr unsigned kChoiceDialog = 500;
constexpr unsigned kRememberBox = 510;
