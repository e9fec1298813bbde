#!/usr/bin/env bash
# The installed player: `cmake --install` of the build into a fresh prefix puts every file where
# the desktop looks for it, and the player runs from that prefix alone (started from another
# folder, no LD_LIBRARY_PATH, no build tree beside it). On a private X server it plays a song;
# the desktop's "open" (gio, with the entry made the default for MP3 songs and playlists through
# xdg-mime) hands a second song, then a playlist to the running player, which plays them, and
# the entry launched with several songs makes them the list.
#
#   installed_player_xvfb.sh BUILD_DIR
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 || { cat "$work/install.out" >&2; fail "cmake --install failed"; }

for file in bin/zephtun bin/listmend lib/zephtun/libzephtun.so lib/zephtun/libpmlayer.so share/zephtun/Genres.txt \
    share/zephtun/zephtun_player-images/icon1.png share/zephtun/zephtun_player-images/200.png \
    share/applications/zephtun.desktop share/man/man1/zephtun.1 share/man/man1/listmend.1 \
    share/icons/hicolor/16x16/apps/zephtun.png share/icons/hicolor/48x48/apps/zephtun.png \
    share/icons/hicolor/256x256/apps/zephtun.png share/mime/packages/zephtun-playlist.xml share/mime/mime.cache; do
    [[ -f $prefix/$file ]] || fail "not installed: $file"
done
desktop-file-validate "$prefix/share/applications/zephtun.desktop" || fail "the desktop entry is not valid"
# Every library the player needs is found without help, those of the player in the prefix.
unset LD_LIBRARY_PATH
for program in bin/zephtun lib/zephtun/libzephtun.so; do
    ldd "$prefix/$program" | grep -q "not found" && fail "$program misses a library: $(ldd "$prefix/$program")"
    layer=$(ldd "$prefix/$program" | awk '$1 == "libpmlayer.so" { print $3 }')
    [[ -n $layer && $(realpath "$layer") == "$(realpath "$prefix/lib/zephtun/libpmlayer.so")" ]] ||
        fail "$program does not find the installed layer: ${layer:-none}"
done
grep -q '^\.TH ZEPHTUN 1 .*Zephtun [0-9]' "$prefix/share/man/man1/zephtun.1" || fail "the manual carries no version"

export PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$prefix/share:/usr/share XDG_DATA_HOME=$work/data
mkdir -p "$XDG_DATA_HOME"
make_song first.mp3 60 440 "First Light" && make_song second.mp3 60 660 "Second Wind" || fail "could not make the songs"
"$prefix/bin/listmend" "$work/missing.m3u" "$work/out.mpl" >/dev/null; (($? == 20)) || fail "the installed listmend does not run"

# A playlist is known by its contents ("[playlist]"), though another type claims its ending.
printf '[playlist]\r\nNumberOfEntries=0\r\n' >"$work/probe.mpl"
echo "1 {00:00:01}{00:00:02} a subtitle" >"$work/subtitle.mpl"
[[ $(gio info -a standard::content-type "$work/probe.mpl") == *"content-type: audio/x-zephtun-playlist"* ]] ||
    fail "a playlist is not known as one: $(gio info -a standard::content-type "$work/probe.mpl" | tail -1)"
[[ $(gio info -a standard::content-type "$work/subtitle.mpl") != *zephtun* ]] || fail "a subtitle file is taken for a playlist"

xdg-mime default zephtun.desktop audio/mpeg audio/x-zephtun-playlist || fail "xdg-mime cannot make the entry the default"
[[ $(xdg-mime query default audio/mpeg) == zephtun.desktop ]] || fail "the entry is not the default for MP3 songs"
xvfb_start 1024x768x24 || fail "no X server"

# Started from the root folder by its name on PATH, the installed player plays a song.
cd / || exit 1
zephtun "$work/songs/first.mp3" >"$work/player.out" 2>&1 &
pid=$!
xvfb_window_of_pid "$pid" >/dev/null || fail "no main window"
wait_until 60 "the first song is heard" tone_playing 440
xvfb_screenshot "$work/screen.png" || fail "no screenshot"

# The desktop's open of another song reaches the running player, which switches to it.
gio open "$work/songs/second.mp3" >"$work/handover.out" 2>&1 || fail "gio open failed"
wait_until 60 "the song opened by the desktop is heard" tone_playing 660

# The desktop opens a playlist: the running player takes its songs as its list.
printf '[playlist]\r\nFile1=%s\r\nFile2=%s\r\nNumberOfEntries=2\r\n' \
    "$work/songs/second.mp3" "$work/songs/first.mp3" >"$work/songs/evening.mpl"
gio open "$work/songs/evening.mpl" >>"$work/handover.out" 2>&1 || fail "gio open of a playlist failed"
list_window_holds() {  # TEXT: the playlist window's title holds TEXT
    local w
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == *"$1"* ]] && return 0
    done
    return 1
}
wait_until 60 "the playlist opened by the desktop fills the list" list_window_holds "2 songs in playlist"
wait_until 60 "its first song is heard" tone_playing 660

# Several songs opened with the entry at once (as a file manager's "Open with" does) become the
# list too.
make_song third.mp3 60 550 "Third Coast" || fail "could not make the third song"
gio launch "$prefix/share/applications/zephtun.desktop" "$work/songs/third.mp3" "$work/songs/first.mp3" \
    "$work/songs/second.mp3" >>"$work/handover.out" 2>&1 || fail "gio launch of the entry failed"
# The list took the playlist's songs, so it counts as changed: the player asks whether to save
# it first, and No lets the new songs replace it.
question_shown() { xdotool search --onlyvisible --name "^Current playlist is modified.$" >/dev/null 2>&1; }
wait_until 30 "the question about the changed list" question_shown
question=$(xdotool search --onlyvisible --name "^Current playlist is modified.$" | head -1)
xdotool windowactivate --sync "$question" >/dev/null 2>&1 || xdotool windowfocus "$question" >/dev/null 2>&1
sleep 0.3
xdotool key n
wait_until 60 "the songs opened with the entry fill the list" list_window_holds "3 songs in playlist"
wait_until 60 "the first of them is heard" tone_playing 550

zephtun -close >>"$work/handover.out" 2>&1 || fail "the hand-over of -close failed"
player_ended_cleanly "the player closes after -close"
echo "PASS: installed into $prefix, runs from there, plays, and takes a song, a playlist and several songs opened by the desktop"
