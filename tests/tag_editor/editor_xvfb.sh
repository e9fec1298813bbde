#!/usr/bin/env bash
# End to end on a real X server: the tag editor in real windows (sdl backend), typed at with
# xdotool in front of a stand-in list of two songs lame made. The fields are typed (the dialog
# selects a field's text as Tab reaches it), Enter saves into the row and the file (read back
# by id3v2), Ctrl+Down goes to the next song, an unsaved change there is saved by Yes when
# Escape closes the editor. Captures go to OUTDIR as e2e_tag_editor_<moment>.png.
#
#   editor_xvfb.sh DEMO OUTDIR
set -u
demo=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/xvfb/xvfb.sh
source "$here/../fixtures/xvfb/xvfb.sh"
work=$(mktemp -d)
pid=""
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
xvfb_on_exit cleanup

fail() {
    echo "FAIL: $*" >&2
    sed 's/^/  demo: /' "$work/demo.out" >&2
    exit 1
}

window_named() { xvfb_window_named "$pid" "$1"; }  # NAME: the demo's window of that title
wait_for_window() {  # NAME
    local tries=100
    until window_named "$1" >/dev/null; do
        ((--tries > 0)) || fail "no window \"$1\""
        sleep 0.2
    done
    sleep 0.5
}
capture() {  # WINDOW MOMENT
    local shot=$work/screen.png x y w h
    xvfb_screenshot "$shot" || fail "no screenshot"
    read -r x y w h < <(xvfb_window_geometry "$1")
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$outdir/e2e_tag_editor_$2.png" || fail "no capture $2"
}
keys() { xdotool key --delay 100 "$@"; sleep 0.3; }
typed() { xdotool type --delay 60 "$1"; sleep 0.3; }
listing_has() { id3v2 -l "$1" | grep -qF "$2"; }
make_song() {  # FILE TITLE
    lame --quiet -b 128 --id3v1-only --tt "$2" --ta "Harbour Lights" "$work/tone.wav" "$work/$1"
}

mkdir -p "$outdir"
sox -q -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 2 sine 440 vol 0.5 &&
    make_song dusk.mp3 "Dusk Falls" && make_song dawn.mp3 "Dawn Chorus" || fail "could not make the songs"
xvfb_start 1024x768x24 || fail "no X server"
xvfb_start_wm || fail "no window manager"

PM_BACKEND=sdl "$demo" "$work/dusk.mp3" "$work/dawn.mp3" >"$work/demo.out" 2>&1 &
pid=$!
wait_for_window "ID3/Tag Info - dusk.mp3"
editor=$(window_named "ID3/Tag Info - dusk.mp3")
xdotool windowactivate --sync "$editor" >/dev/null 2>&1
capture "$editor" opened

# The title field has the focus with its text selected; Tab selects the next field's text.
typed "Dusk Falls Again"
keys Tab
typed "Evening Choir"
keys Tab Tab
typed "2024"
keys Tab
typed "ambient"
keys Tab
typed "Café 5 €"
capture "$editor" typed
keys Return
listing_has "$work/dusk.mp3" "Title  : Dusk Falls Again" || fail "the title was not written"
listing_has "$work/dusk.mp3" "Artist: Evening Choir" || fail "the artist was not written"
listing_has "$work/dusk.mp3" "Year: 2024, Genre: Ambient (26)" || fail "the year and genre were not written"
# The comment slot (31 bytes from the end) begins with "Café 5 ?" in Latin-1.
[[ $(tail -c 31 "$work/dusk.mp3" | head -c 8 | od -An -tx1 | tr -d ' \n') == 436166e92035203f ]] ||
    fail "the comment is not its Latin-1 form"
capture "$editor" saved

# The next song by Ctrl+Down; its title changed and left unsaved: Escape asks, Yes saves.
keys ctrl+Down
wait_for_window "ID3/Tag Info - dawn.mp3"
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
typed "Dawn Chorus Reprise"
keys Escape
wait_for_window "ID3/Tag info has been changed!"
question=$(window_named "ID3/Tag info has been changed!")
capture "$question" question
keys Return
wait "$pid" || fail "the demo did not end well"
pid=""
listing_has "$work/dawn.mp3" "Title  : Dawn Chorus Reprise" || fail "Yes did not save the change"
grep -qxF "row Dusk Falls Again|Evening Choir||2024|Café 5 ?|Ambient" "$work/demo.out" ||
    fail "the first row does not hold the saved texts"
grep -qxF "row Dawn Chorus Reprise|Harbour Lights||||" "$work/demo.out" || fail "the second row does not hold its title"
echo "PASS: the editor takes typed fields, saves them into the row and the file, steps with Ctrl+Down and" \
    "asks before an unsaved change is lost; captures in $outdir"
