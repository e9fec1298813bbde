// What a request of the desktop's media controls asks of the main window, as the commands its
// toolbar and keys send, for the state a snapshot shows; and the property values the controls
// read. Pure functions: the bus thread calls them, the tests drive them directly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/media_snapshot.h"
#include "pm/types.h"

using Commands = std::vector<USHORT>;

Commands CommandsToPlay(const MediaSnapshot& now);
Commands CommandsToPause(const MediaSnapshot& now);
Commands CommandsToStop(const MediaSnapshot& now);
// Null for a status that is not "None", "Track" or "Playlist".
std::optional<Commands> CommandsToSetLoop(const MediaSnapshot& now, std::string_view status);
Commands CommandsToSetShuffle(const MediaSnapshot& now, bool shuffle);
// Volumes below 0 count as 0 and above 1 as 1; null for a volume that is not a number.
std::optional<Commands> CommandsToSetVolume(const MediaSnapshot& now, double volume);

std::string_view PlaybackStatusName(PlaybackStatus status);
// "None" when the loop switch is off; "Playlist" when on while a list plays, else "Track".
std::string_view LoopStatusName(const MediaSnapshot& now);
double VolumeOf(const MediaSnapshot& now);

// The local file a file:// URI names, percent escapes decoded; null for another scheme, a
// host other than the local one, a malformed escape or an encoded NUL.
std::optional<std::string> LocalPathOfUri(std::string_view uri);
// The file:// URI of an absolute path, with every byte outside the unreserved set escaped.
std::string FileUriOf(std::string_view path);
