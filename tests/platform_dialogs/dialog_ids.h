// Identifiers shared by the test dialogs' resource script and the tests.
#pragma once

#include "pm/types.h"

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
