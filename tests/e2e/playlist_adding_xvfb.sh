#!/usr/bin/env bash
# Adding songs end to end: the real player on a private X server. A folder of lame-made songs
# named at the start fills the playlist window (opened minimized, then brought up with the main
# window's key) and starts playing (Autoplay is on by default); the list saved with Ctrl+S, emptied with Ctrl+N and loaded with Ctrl+O comes back
# with the same rows (saved again, the file is the same), and a list that listmend converted
# loads fully. Captures of the playlist window go to OUTDIR as e2e_adding_<moment>.png.
#
#   playlist_adding_xvfb.sh PLAYER LISTMEND OUTDIR
set -u
player=$1
listmend=$2
outdir=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"

hand_over() {
    timeout 60 "$player" "$@" >>"$work/handover.out" 2>&1 || fail "the hand-over of $* failed"
}

list_window() { xdotool search --name '^Playlist: ' 2>/dev/null | head -n1; }  # minimized ones too
list_title() { local w; w=$(list_window) && [[ -n $w ]] && xdotool getwindowname "$w"; }
title_is() { [[ $(list_title) == "$1" ]]; }
dialog_open() { [[ -n $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) ]]; }

# Types KEYS into the playlist window.
list_keys() {
    local w
    w=$(list_window)
    [[ -n $w ]] || fail "no playlist window for the keys $*"
    xdotool windowfocus --sync "$w" key --delay 60 "$@"
}

# Answers the file dialog TITLE with the full NAME.
answer_dialog() {  # TITLE NAME
    local box
    wait_until 20 "the dialog $1" dialog_open "$1"
    box=$(xdotool search --onlyvisible --name "^$1\$" | head -n1)
    xdotool windowfocus --sync "$box" key ctrl+a type --delay 20 "$2"
    xdotool windowfocus --sync "$box" key Return
    wait_until 20 "the dialog $1 closes" eval '! dialog_open "$1"'
}

capture() {  # MOMENT
    capture_window "$(list_window)" "$outdir/e2e_adding_$1.png"
}

mkdir -p "$outdir" "$work/songs/album/disc 2"
cd "$work" || exit 1
make_song "album/one.mp3" 3 440 "First Light" &&
    make_song "album/two.mp3" 3 550 "Second Wind" &&
    make_song "album/disc 2/three.mp3" 3 660 "Third Bell" || fail "could not make the songs"
echo "not a song" >"$work/songs/album/notes.txt"
xvfb_start 1024x768x24 && xvfb_start_wm || fail "no X server with a window manager"

# The folder named at the start: three rows with their times, and the first song plays.
"$player" "$work/songs/album" >"$work/player.out" 2>&1 &
pid=$!
main=$(xvfb_window_of_pid "$pid") || fail "no main window"
full="3 songs in playlist (00:09)"
wait_until 30 "the folder's songs in the window" eval '[[ $(list_title) == *" - $full" ]]'
wait_until 30 "the first song plays" frames_at_least $((rate * 1))
xdotool windowfocus --sync "$main" key l  # the main window's key for the playlist brings it up
sleep 1
capture folder

# Saved, emptied, loaded: the same rows.
list_keys ctrl+s
answer_dialog "Save playlist as:" "$work/first"
wait_until 20 "the saved name in the title" title_is "Playlist: \"$work/first.mpl\" - $full"
[[ $(head -n1 "$work/first.mpl") == $'[playlist]\r' && $(tail -n1 "$work/first.mpl") == $'NumberOfEntries=3\r' ]] ||
    fail "the saved file is not a list of three: $(cat -A "$work/first.mpl")"
list_keys ctrl+n
wait_until 20 "an empty list" title_is 'Playlist: "Playlist.mpl" - empty playlist'
capture new
list_keys ctrl+o
answer_dialog "Select playlist to load:" "$work/first.mpl"
wait_until 20 "the loaded list" title_is "Playlist: \"$work/first.mpl\" - $full"
capture loaded
list_keys ctrl+s
answer_dialog "Save playlist as:" "$work/second.mpl"
wait_until 20 "the second save" title_is "Playlist: \"$work/second.mpl\" - $full"
cmp -s "$work/first.mpl" "$work/second.mpl" || fail "the loaded list differs from the saved one"

# A list converted by listmend, handed over: every song of it comes in.
find "$work/songs/album" -name '*.mp3' | sort >"$work/album.m3u"
"$listmend" "$work/album.m3u" "$work/converted.mpl" >"$work/listmend.out" 2>&1 || fail "listmend failed"
hand_over "$work/converted.mpl"
wait_until 30 "the converted list" eval '[[ $(list_title) == "Playlist: \"Playlist.mpl\""*" - $full" ]]'
capture converted

hand_over -close
player_ended_cleanly "the close"
echo "PASS"
