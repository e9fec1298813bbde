#!/usr/bin/env bash
# The playlist window with the real player under Xvfb: three songs named at the start fill the
# window and play; the main window's key shows it; a title cell edited by the user marks the
# title, its write key writes the tag into the file; the popup menu opens at the pointer; the
# window closed and shown again holds the list that played. Captures go to OUTDIR as
# e2e_playlist_<what>.png.
#
#   playlist_window_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"

# The player's window whose title begins with PREFIX, shown or not.
window_titled() {  # PREFIX
    local w
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1"* ]] && { echo "$w"; return 0; }
    done
    return 1
}
visible_window_titled() {  # PREFIX
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1"* ]] && { echo "$w"; return 0; }
    done
    return 1
}
list_title() { xdotool getwindowname "$(window_titled 'Playlist: ')" 2>/dev/null; }
list_title_is() { [[ $(list_title) == "$1" ]]; }
list_shown() { visible_window_titled 'Playlist: ' >/dev/null; }
list_gone() { ! list_shown; }
keys() { xdotool key --delay 120 "$@"; sleep 0.4; }
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1"; sleep 0.3; }
click_in() {  # WINDOW X Y [BUTTON]: X and Y from the window's top left
    local x y w h
    read -r x y w h < <(xvfb_window_geometry "$1")
    xdotool mousemove $((x + $2)) $((y + $3)) click "${4:-1}"
    sleep 0.4
}
id3_title() { id3v2 -l "$1" | sed -n 's/^Title *: \(.*\) Artist:.*/\1/p' | sed 's/ *$//'; }

# Where things are in the window at its first size (600 x 300): the first row's file name and
# its title cell, from the window's top left.
first_row=(40 54)
first_title=(440 54)
full_title='Playlist: "Playlist.mpl" - 3 songs in playlist (00:24)'

mkdir -p "$outdir"
cd "$work" || exit 1
make_song one.mp3 8 440 "First Light" && make_song two.mp3 8 550 "Second Wind" &&
    make_song three.mp3 8 660 "Third Coast" || fail "could not make the songs"
xvfb_start 1024x768x24 || fail "no X server"
xvfb_start_wm || fail "no window manager"

"$player" songs/one.mp3 songs/two.mp3 songs/three.mp3 >"$work/player.out" 2>&1 &
pid=$!
main=$(xvfb_window_of_pid "$pid") || fail "no main window"
wait_until 30 "the list fills the window" list_title_is "$full_title"
wait_for_audio 1

# The main window's key shows the window.
activate "$main"
keys l
wait_until 20 "the key shows the playlist window" list_shown
list=$(visible_window_titled 'Playlist: ')
activate "$list"
capture_window "$list" "$outdir/e2e_playlist_rows.png"

# The popup menu at the pointer, for the row under it; Escape closes it.
click_in "$list" "${first_row[@]}" 3
capture_window "$list" "$outdir/e2e_playlist_menu.png"
keys Escape

# The first title edited: its cell chosen, opened with F2, typed, Enter.
click_in "$list" "${first_title[@]}"
keys F2
xdotool type --delay 60 "Dawn Chorus"
sleep 0.3
capture_window "$list" "$outdir/e2e_playlist_editing.png"
keys Return
wait_until 10 "the edit marks the title" list_title_is \
    'Playlist: "Playlist.mpl" (tags modified) - 3 songs in playlist (00:24)'
capture_window "$list" "$outdir/e2e_playlist_modified.png"
keys ctrl+w
wait_until 10 "the written tag clears the mark" list_title_is "$full_title"
[[ $(id3_title "$work/songs/one.mp3") == "Dawn Chorus" ]] ||
    fail "the file holds the title '$(id3_title "$work/songs/one.mp3")'"

# Closed and shown again: the list that played comes back.
activate "$list"
keys alt+F4
wait_until 20 "the window closes" list_gone
activate "$main"
keys l
wait_until 20 "the window opens again" list_shown
wait_until 10 "it shows the played list" list_title_is "$full_title"
capture_window "$(visible_window_titled 'Playlist: ')" "$outdir/e2e_playlist_reopened.png"

timeout 60 "$player" -close >>"$work/player.out" 2>&1 || fail "the hand-over of -close failed"
player_ended_cleanly "after -close"
echo "playlist window: rows, menu, edit, write, reopen: ok"
