// Identifiers shared by the test dialogs' resource script and the tests.
#pragma once

#include "pm/types.h"

// Dialogs start at round hundreds and their controls count up from there, so no id occurs twice.
// EventLog::TakeOf picks events by id alone, so an id shared by two controls would mix up their
// events.
constexpr ULONG kSongDialog = 100;
constexpr ULONG kTitleField = 101;
constexpr ULONG kYearField = 102;
constexpr ULONG kGenreCombo = 103;
constexpr ULONG kKindCombo = 104;
constexpr ULONG kSongList = 105;
constexpr ULONG kApplyButton = 106;

constexpr ULONG kPickDialog = 200;
constexpr ULONG kSimpleCombo = 201;
constexpr ULONG kPickList = 202;
constexpr ULONG kPlainList = 203;

// Spans 300 to 311, clear of the two dialogs above.
constexpr ULONG kEveryControlDialog = 300;
constexpr ULONG kEcTitleField = 301;
constexpr ULONG kEcGenreCombo = 302;
constexpr ULONG kEcMonoBox = 303;
constexpr ULONG kEcDownsampleBox = 304;
constexpr ULONG kEcFileNameRadio = 305;
constexpr ULONG kEcTagRadio = 306;
constexpr ULONG kEcBothRadio = 307;
constexpr ULONG kEcSongList = 308;
constexpr ULONG kEcPrioritySlider = 309;
constexpr ULONG kEcPriorityText = 310;
constexpr ULONG kEcApplyButton = 311;
