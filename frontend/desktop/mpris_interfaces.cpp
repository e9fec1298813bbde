// The root and player interfaces of the media controls: their properties read the snapshot the
// bus last showed, their methods and writable properties post the main window its commands.
#include <sys/stat.h>

#include <array>
#include <initializer_list>
#include <string>

#include "desktop/mpris_service.h"
#include "host/resource_ids.h"

namespace {

constexpr const char* kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
// The track id sent when the snapshot has no path: the value is an object path, which cannot be an
// empty text.
constexpr const char* kNoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

// The userdata is the service that AddMprisInterfaces registers with both tables, so the cast
// holds for every handler in them. The service must outlive those registrations.
MprisService& ServiceOf(void* userdata) {
    return *static_cast<MprisService*>(userdata);
}

// --- properties of fixed values ---

int GetTrue(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 1);
}

int GetFalse(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", 0);
}

// Answers for Rate, MinimumRate and MaximumRate alike, which tells clients that the speed is fixed
// at 1.
int GetRate(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "d", 1.0);
}

int GetIdentity(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "Zephtun");
}

int GetDesktopEntry(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    return sd_bus_message_append(reply, "s", "zephtun");
}

int GetUriSchemes(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    // An "as" takes the number of texts first, then the texts.
    return sd_bus_message_append(reply, "as", 1, "file");
}

int GetMimeTypes(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*) {
    // The 3 must match the number of texts behind it, since sd-bus reads that many arguments and
    // cannot check them.
    return sd_bus_message_append(reply, "as", 3, "audio/mpeg", "audio/mp2", "audio/x-scpls");
}

// --- properties of the player's state ---

int GetPlaybackStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                      sd_bus_error*) {
    // The name is a view, so a std::string supplies the closing NUL; the temporary lives until the
    // append has returned.
    return sd_bus_message_append(reply, "s", std::string(PlaybackStatusName(ServiceOf(userdata).Shown().Status)).c_str());
}

int GetLoopStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    return sd_bus_message_append(reply, "s", std::string(LoopStatusName(ServiceOf(userdata).Shown())).c_str());
}

int GetShuffle(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", static_cast<int>(ServiceOf(userdata).Shown().Shuffle));
}

int GetVolume(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    // The answer is a whole step, not the number a client once set: 0.5 becomes step 10, which
    // reads back as 10/19, about 0.526.
    return sd_bus_message_append(reply, "d", VolumeOf(ServiceOf(userdata).Shown()));
}

// The position is as old as the snapshot last shown; nothing is asked of the player here.
int GetPosition(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    // An "x" is fetched from the variable arguments as 64 bits, so the cast fixes the width that
    // is passed.
    return sd_bus_message_append(reply, "x", static_cast<std::int64_t>(ServiceOf(userdata).Shown().PositionMicroseconds));
}

// Serves both CanGoNext and CanGoPrevious. It looks only at whether a list is playing, so it stays
// true on the first and the last entry.
int GetCanWalkList(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata,
                   sd_bus_error*) {
    return sd_bus_message_append(reply, "b", static_cast<int>(ServiceOf(userdata).Shown().FromPlaylist));
}

// Serves CanPause as well, which is therefore true while stopped as long as there is something to
// play.
int GetCanPlay(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    return sd_bus_message_append(reply, "b", static_cast<int>(ServiceOf(userdata).Shown().CanPlay));
}

// Appends one dictionary entry: the key, then a variant whose type "s" is named before its value.
int AppendText(sd_bus_message* reply, const char* key, const std::string& text) {
    return sd_bus_message_append(reply, "{sv}", key, "s", text.c_str());
}

// Artist and genre are lists in the metadata, so the text goes out as a list of one, even if it
// names several artists.
int AppendTextList(sd_bus_message* reply, const char* key, const std::string& text) {
    return sd_bus_message_append(reply, "{sv}", key, "as", 1, text.c_str());
}

// Builds the dictionary entry by entry. Each step runs only while the result is not negative, so
// the first error is what the caller gets, and the container is closed only after success.
int GetMetadata(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* userdata, sd_bus_error*) {
    const MediaSnapshot& now = ServiceOf(userdata).Shown();
    int result = sd_bus_message_open_container(reply, 'a', "{sv}");
    // Without a song the dictionary still carries a track id, the one for no track, and nothing
    // else. A failed open takes this branch too and returns its error.
    if (result < 0 || now.Path.empty()) {
        if (result >= 0) result = sd_bus_message_append(reply, "{sv}", "mpris:trackid", "o", kNoTrack);
        return result < 0 ? result : sd_bus_message_close_container(reply);
    }
    // Track number 7 gives "/org/zephtun/Track/7", so the id changes whenever the number does.
    const std::string trackId = "/org/zephtun/Track/" + std::to_string(now.TrackNumber);
    result = sd_bus_message_append(reply, "{sv}", "mpris:trackid", "o", trackId.c_str());
    // A length of 0 means unknown and is left out, so that clients do not show a song of no
    // duration.
    if (result >= 0 && now.LengthMicroseconds > 0) {
        result = sd_bus_message_append(reply, "{sv}", "mpris:length", "x",
                                       static_cast<std::int64_t>(now.LengthMicroseconds));
    }
    if (result >= 0) result = AppendText(reply, "xesam:url", FileUriOf(now.Path));
    // The title is sent even when empty, unlike the artist, album and genre below.
    if (result >= 0) result = AppendText(reply, "xesam:title", now.Title);
    if (result >= 0 && !now.Artist.empty()) result = AppendTextList(reply, "xesam:artist", now.Artist);
    if (result >= 0 && !now.Album.empty()) result = AppendText(reply, "xesam:album", now.Album);
    if (result >= 0 && !now.Genre.empty()) result = AppendTextList(reply, "xesam:genre", now.Genre);
    return result < 0 ? result : sd_bus_message_close_container(reply);
}

// --- writable properties ---

int SetLoopStatus(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
                  sd_bus_error* error) {
    // After the read this points into the message, which owns the text: it is not freed here and
    // not kept beyond the call.
    const char* status = nullptr;
    if (const int result = sd_bus_message_read(value, "s", &status); result < 0) return result;
    const std::optional<Commands> commands = CommandsToSetLoop(ServiceOf(userdata).Shown(), status);
    if (!commands) return sd_bus_error_setf(error, kInvalidArgs, "No loop status %s: None, Track or Playlist", status);
    // The shown snapshot is not touched here. The new loop status becomes readable once the window
    // has acted and a later snapshot is shown.
    ServiceOf(userdata).Post(*commands);
    return 0;
}

int SetShuffle(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata, sd_bus_error*) {
    // sd-bus stores a "b" as an int, so a bool variable here would be too small for the write.
    int shuffle = 0;
    if (const int result = sd_bus_message_read(value, "b", &shuffle); result < 0) return result;
    ServiceOf(userdata).Post(CommandsToSetShuffle(ServiceOf(userdata).Shown(), shuffle != 0));
    return 0;
}

int SetVolume(sd_bus*, const char*, const char*, const char*, sd_bus_message* value, void* userdata,
              sd_bus_error* error) {
    double volume = 0.0;
    if (const int result = sd_bus_message_read(value, "d", &volume); result < 0) return result;
    const std::optional<Commands> commands = CommandsToSetVolume(ServiceOf(userdata).Shown(), volume);
    // Reached only for NaN; a volume of 1.5 or -2 is bounded to 1 or 0 and accepted.
    if (!commands) return sd_bus_error_set(error, kInvalidArgs, "The volume is not a number");
    ServiceOf(userdata).Post(*commands);
    return 0;
}

// --- methods ---

// A method that posts the commands make(snapshot) gives, and answers with nothing.
template <Commands (*make)(const MediaSnapshot&)>
int PostMethod(sd_bus_message* message, void* userdata, sd_bus_error*) {
    // The list may be empty, as for Pause while already paused; the caller gets a normal reply all
    // the same.
    ServiceOf(userdata).Post(make(ServiceOf(userdata).Shown()));
    return sd_bus_reply_method_return(message, "");
}

// Gives a command that does not depend on the snapshot the signature PostMethod expects. With
// PlayPause the choice is thus left to the receiver of the command, not made from a snapshot that
// may be old.
template <USHORT command>
Commands Always(const MediaSnapshot&) {
    return {command};
}

int Raise(sd_bus_message* message, void* userdata, sd_bus_error*) {
    ServiceOf(userdata).PostRaise();
    return sd_bus_reply_method_return(message, "");
}

// Seeking to a position is not there: the calls are taken and change nothing, as the
// interface asks of a player that cannot seek.
int IgnoreSeek(sd_bus_message* message, void*, sd_bus_error*) {
    return sd_bus_reply_method_return(message, "");
}

// Checks the request in full before anything is posted, so a client gets an error for a bad URI or
// file at once. A normal reply means the file was handed over, not that it is playing.
int OpenUri(sd_bus_message* message, void* userdata, sd_bus_error* error) {
    const char* uri = nullptr;
    if (const int result = sd_bus_message_read(message, "s", &uri); result < 0) return result;
    const std::optional<std::string> path = LocalPathOfUri(uri);
    if (!path) return sd_bus_error_setf(error, kInvalidArgs, "Not a local file URI: %s", uri);
    struct stat status {};
    // The decoded path holds no NUL, so c_str() names all of it. stat follows links: a link to a
    // regular file passes, while a directory or a pipe is refused.
    if (stat(path->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return sd_bus_error_setf(error, kInvalidArgs, "No such file: %s", path->c_str());
    }
    // This failure has its own error name, because here the argument was valid and the player
    // could not take it.
    if (!ServiceOf(userdata).PostOpenFile(*path)) {
        return sd_bus_error_set(error, "org.freedesktop.DBus.Error.Failed", "The player does not take files now");
    }
    return sd_bus_reply_method_return(message, "");
}

// Marks a property whose change signal carries the new value, so clients need not ask for it
// again.
constexpr auto kChanges = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;

// The properties here are all constant, so clients may keep the values they read once. The offset
// 0 in each entry passes the userdata to the getter unchanged. The unprivileged flag lets ordinary
// callers use a method without the extra privilege check sd-bus otherwise makes.
const sd_bus_vtable kRootTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Raise", "", "", Raise, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Quit", "", "", (PostMethod<Always<CMD_EXIT>>), SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("CanQuit", "b", GetTrue, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("CanRaise", "b", GetTrue, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("HasTrackList", "b", GetFalse, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Identity", "s", GetIdentity, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("DesktopEntry", "s", GetDesktopEntry, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("SupportedUriSchemes", "as", GetUriSchemes, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("SupportedMimeTypes", "as", GetMimeTypes, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END};

// Every property marked kChanges is also named in ChangedPlayerProperties, and the two must be
// kept in step: a property added here alone would change without a signal. Loop status, shuffle
// and volume are the writable ones; their setters post commands instead of storing a value.
const sd_bus_vtable kPlayerTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Next", "", "", (PostMethod<Always<CMD_NEXT>>), SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Previous", "", "", (PostMethod<Always<CMD_PREVIOUS>>), SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Pause", "", "", PostMethod<CommandsToPause>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("PlayPause", "", "", (PostMethod<Always<CMD_PLAY_OR_PAUSE>>), SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Stop", "", "", PostMethod<CommandsToStop>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Play", "", "", PostMethod<CommandsToPlay>, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Seek", "x", "", IgnoreSeek, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SetPosition", "ox", "", IgnoreSeek, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("OpenUri", "s", "", OpenUri, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    SD_BUS_PROPERTY("PlaybackStatus", "s", GetPlaybackStatus, 0, kChanges),
    SD_BUS_WRITABLE_PROPERTY("LoopStatus", "s", GetLoopStatus, SetLoopStatus, 0, kChanges | SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("Rate", "d", GetRate, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_WRITABLE_PROPERTY("Shuffle", "b", GetShuffle, SetShuffle, 0, kChanges | SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("Metadata", "a{sv}", GetMetadata, 0, kChanges),
    SD_BUS_WRITABLE_PROPERTY("Volume", "d", GetVolume, SetVolume, 0, kChanges | SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("Position", "x", GetPosition, 0, 0),  // moves without a signal
    SD_BUS_PROPERTY("MinimumRate", "d", GetRate, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("MaximumRate", "d", GetRate, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("CanGoNext", "b", GetCanWalkList, 0, kChanges),
    SD_BUS_PROPERTY("CanGoPrevious", "b", GetCanWalkList, 0, kChanges),
    SD_BUS_PROPERTY("CanPlay", "b", GetCanPlay, 0, kChanges),
    SD_BUS_PROPERTY("CanPause", "b", GetCanPlay, 0, kChanges),
    SD_BUS_PROPERTY("CanSeek", "b", GetFalse, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("CanControl", "b", GetTrue, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END};

}  // namespace

// Registers both interfaces at the one object path and stops at the first failure. A slot gained
// before that stays in slots, so the caller has to deal with it after false too.
bool AddMprisInterfaces(sd_bus* bus, MprisService& service, std::vector<SlotPointer>& slots) {
    // The pairs hold pointers to the tables, not copies, so tables of different lengths fit one
    // array and sd-bus is given the static ones, which last as long as the program.
    for (const auto& [interface, table] : std::array{std::pair{kRootInterface, kRootTable},
                                                     std::pair{kPlayerInterface, kPlayerTable}}) {
        // Asking for the slot ties the registration to it: once the slot is released, the
        // interface is gone from the bus.
        sd_bus_slot* slot = nullptr;
        if (sd_bus_add_object_vtable(bus, &slot, kMprisPath, interface, table, &service) < 0) return false;
        slots.emplace_back(slot);
    }
    return true;
}

// Gives the names of the properties whose values differ between two snapshots, spelled as in
// kPlayerTable. The position is not compared, so snapshots that differ only there give an empty
// list.
std::vector<std::string> ChangedPlayerProperties(const MediaSnapshot& before, const MediaSnapshot& after) {
    std::vector<std::string> changed;
    const auto note = [&changed](bool differs, std::initializer_list<const char*> names) {
        if (differs) changed.insert(changed.end(), names.begin(), names.end());
    };
    note(before.Status != after.Status, {"PlaybackStatus"});
    // The names are compared, not the switch, because the name also depends on FromPlaylist: with
    // the loop on, going from a single song to a list turns "Track" into "Playlist"; with it off,
    // both are "None".
    note(LoopStatusName(before) != LoopStatusName(after), {"LoopStatus"});
    note(before.Shuffle != after.Shuffle, {"Shuffle"});
    note(before.VolumeStep != after.VolumeStep, {"Volume"});
    // Covers every field GetMetadata reads. The track number counts by itself, since the same file
    // shown again gets a new track id.
    note(before.TrackNumber != after.TrackNumber || before.Path != after.Path || before.Title != after.Title ||
             before.Artist != after.Artist || before.Album != after.Album || before.Genre != after.Genre ||
             before.LengthMicroseconds != after.LengthMicroseconds,
         {"Metadata"});
    // One field feeds two properties, so both are named. If a list starts while the loop is on,
    // the result holds LoopStatus, CanGoNext and CanGoPrevious.
    note(before.FromPlaylist != after.FromPlaylist, {"CanGoNext", "CanGoPrevious"});
    note(before.CanPlay != after.CanPlay, {"CanPlay", "CanPause"});
    return changed;
}
