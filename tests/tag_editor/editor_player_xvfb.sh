#!/usr/bin/env bash
# The tag editor with the real player on a private X server: the playlist window shows the two
# songs the player was started with, a click picks the first row and Ctrl+E opens the editor on it; typed fields are saved with
# Enter into the row and the file (read back by id3v2). Then the player is closed while the
# editor holds an unsaved change: the editor asks once, Yes saves, and the player ends cleanly.
# Captures go to OUTDIR as e2e_tag_editor_<moment>.png.
#
#   editor_player_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"

window_named() {  # NAME: the player's visible window of that title
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1" ]] && { echo "$w"; return 0; }
    done
    return 1
}
window_starting() {  # TEXT: the player's visible window whose title begins with TEXT
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$1"* ]] && { echo "$w"; return 0; }
    done
    return 1
}
list_holds_both() {  # the list window, shown or not, names both songs
    local w
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == *"2 songs in playlist"* ]] && return 0
    done
    return 1
}
shown() { window_named "$1" >/dev/null; }
gone() { ! window_named "$1" >/dev/null; }
capture() {  # WINDOW MOMENT
    sleep 0.5
    capture_window "$1" "$outdir/e2e_tag_editor_$2.png"
}
click_in() {  # WINDOW X Y: X coordinates, from the window's top left
    local x y w h
    read -r x y w h < <(xvfb_window_geometry "$1")
    xdotool mousemove $((x + $2)) $((y + $3)) click 1
    sleep 0.3
}
keys() { xdotool key --delay 100 "$@"; sleep 0.3; }
typed() { xdotool type --delay 60 "$1"; sleep 0.3; }
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1; }
listing_has() { id3v2 -l "$1" | grep -qF "$2"; }

# Where the playlist window's row lies, from its top left (X coordinates).
row_y=54

mkdir -p "$outdir"
cd "$work" || exit 1
make_song dusk.mp3 60 550 "Dusk Falls" && make_song dawn.mp3 60 440 "Dawn Breaks" || fail "could not make the songs"
xvfb_start 1024x768x24 || fail "no X server"
xvfb_start_wm || fail "no window manager"

"$player" songs/dusk.mp3 songs/dawn.mp3 >"$work/player.out" 2>&1 &
pid=$!
main=$(xvfb_window_of_pid "$pid") || fail "no main window"
wait_until 30 "the two songs fill the list" list_holds_both

# The playlist window by the main window's key.
activate "$main"
keys l
wait_until 20 "the playlist window shows" window_starting "Playlist: "
list=$(window_starting "Playlist: ")
activate "$list"

capture "$list" list

# A click on the row (below the title bar and the column titles), then Ctrl+E.
click_in "$list" 60 "$row_y"
keys ctrl+e
wait_until 20 "the editor opens on the song" shown "ID3/Tag Info - dusk.mp3"
editor=$(window_named "ID3/Tag Info - dusk.mp3")
capture "$editor" opened

# The title field has the focus with its text selected; Tab selects the next field's text.
typed "Dusk Falls Again"
keys Tab
typed "Evening Choir"
keys Tab Tab
typed "2024"
keys Tab
typed "Ambient"
capture "$editor" typed
keys Return
wait_until 20 "the file holds the saved title" listing_has songs/dusk.mp3 "Title  : Dusk Falls Again"
listing_has songs/dusk.mp3 "Artist: Evening Choir" || fail "the artist was not written"
listing_has songs/dusk.mp3 "Year: 2024, Genre: Ambient (26)" || fail "the year and genre were not written"
capture "$list" list_saved

# An unsaved change, and a later start closes the player: one question, Yes saves.
activate "$editor"
click_in "$editor" 200 44
keys ctrl+a
typed "Dusk Falls Once More"
timeout 60 "$player" -close >>"$work/handover.out" 2>&1 &
closer=$!
wait_until 20 "the editor asks about its change" shown "ID3/Tag info has been changed!"
question=$(window_named "ID3/Tag info has been changed!")
capture "$question" question
activate "$question"
keys Return
wait "$closer" || fail "the hand-over of -close failed"
player_ended_cleanly "the player quits with the editor open"
listing_has songs/dusk.mp3 "Title  : Dusk Falls Once More" || fail "Yes did not save the change"
echo "PASS: the editor opens from a playlist row of the real player, saves typed fields into the row and the file," \
    "and asks once when the player closes over an unsaved change; captures in $outdir"
