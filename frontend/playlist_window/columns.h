// The container's nine columns and the font and colour it keeps in the settings.
#pragma once

#include <optional>

#include "pm/container.h"
#include "text/text.h"

struct PlaylistRow;

enum class PlaylistColumn { FileName, Time, Bitrate, Title, Artist, Album, Year, Genre, Comment };

// Inserts the columns and splits the view behind the file name at the SplitBarX setting.
void SetupColumns();

// The column a FIELDINFO stands for, told by its title.
std::optional<PlaylistColumn> ColumnOf(const FIELDINFO* field);

// The row's text a column shows.
HeapText& CellOf(PlaylistRow& row, PlaylistColumn column);

// The container's subclass procedure: a font or colour the container receives at run time is
// kept in the settings, so it survives a restart.
MRESULT WatchPresParams(HWND window, ULONG message, MPARAM mp1, MPARAM mp2);
