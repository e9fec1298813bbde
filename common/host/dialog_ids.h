// The ids of the player's dialog templates and of their controls (resources/zephtun.rc
// includes this header). The front end finds each control by its id.
#pragma once

#include <cstdint>

// The information dialog; its only button is DID_OK (1).
inline constexpr std::uint32_t kInfoDialog = 150;
inline constexpr unsigned short kInfoVersionText = 151;
inline constexpr unsigned short kInfoSettingsFileText = 152;

// The pages of the settings notebook.
inline constexpr std::uint32_t kAudioPageDialog = 1000;
inline constexpr std::uint32_t kDecoderPageDialog = 1100;
inline constexpr std::uint32_t kMiscPageDialog = 1200;
inline constexpr std::uint32_t kScrollPageDialog = 1300;

// Audio page.
inline constexpr unsigned short kDefaultDeviceBox = 1020;
inline constexpr unsigned short kDownsampleBox = 1040;
inline constexpr unsigned short kMonoBox = 1050;
inline constexpr unsigned short kDeviceList = 1060;

// Decoder page.
inline constexpr unsigned short kAutoPriorityBox = 1110;
inline constexpr unsigned short kPrioritySlider = 1120;
inline constexpr unsigned short kPriorityText = 1130;
inline constexpr unsigned short kAutoBuffersBox = 1140;
inline constexpr unsigned short kBuffersSlider = 1150;
inline constexpr unsigned short kBuffersText = 1160;
inline constexpr unsigned short kPriorityPositions = 128;
inline constexpr unsigned short kBuffersPositions = 85;  // 8 to 92 buffers

// Misc page.
inline constexpr unsigned short kAutoplayBox = 1220;
inline constexpr unsigned short kDimBox = 1230;

// Scroll page: what the title shows, and how it scrolls.
inline constexpr unsigned short kScrollContinuousButton = 1310;
inline constexpr unsigned short kShowFileNameButton = 1320;
inline constexpr unsigned short kScrollOffButton = 1330;
inline constexpr unsigned short kScrollOnceButton = 1340;
inline constexpr unsigned short kShowTagButton = 1380;
inline constexpr unsigned short kShowBothButton = 1390;

// The tag editor; DID_OK (1) closes it.
inline constexpr std::uint32_t kTagEditorDialog = 2000;
inline constexpr unsigned short kTagTitleField = 2211;
inline constexpr unsigned short kTagArtistField = 2221;
inline constexpr unsigned short kTagAlbumField = 2231;
inline constexpr unsigned short kTagYearField = 2241;
inline constexpr unsigned short kTagGenreBox = 2251;  // a drop-down combo box that takes typed names
inline constexpr unsigned short kTagCommentField = 2261;
inline constexpr unsigned short kTagPreviousButton = 2020;
inline constexpr unsigned short kTagNextButton = 2021;
inline constexpr unsigned short kTagSaveButton = 2030;
inline constexpr unsigned short kTagUndoButton = 2031;
inline constexpr unsigned short kTagClearButton = 2032;
inline constexpr unsigned short kTagCopyButton = 2033;
inline constexpr unsigned short kTagPasteButton = 2034;
