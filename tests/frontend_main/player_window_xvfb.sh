#!/usr/bin/env bash
# The real player's main window on a private X server with a window manager: it plays a tagged
# song given on its command line, shows it with a scrolling title, dims when another program's
# window takes the activation, and switches to condensed display on a double click and back on a
# double click off the condensed bar's buttons.
# Captures of the window go to OUTDIR as frontend_main_xvfb_<mode>_<look>.png (and _hint.png).
#
#   player_window_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pid=""
other=""
# shellcheck source=../fixtures/xvfb/xvfb.sh
source "$here/../fixtures/xvfb/xvfb.sh"
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [[ -n $other ]] && kill "$other" 2>/dev/null
    rm -rf "$work"
}
xvfb_on_exit cleanup

fail() {
    echo "FAIL: $*" >&2
    [[ -f $work/player.out ]] && sed 's/^/  player: /' "$work/player.out" >&2
    exit 1
}

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy PM_BACKEND=sdl
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$outdir"

song=$work/Lighthouse.mp3
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 >/dev/null 2>&1 &&
    lame --quiet -b 128 --id3v1-only --tt "The Lighthouse Keeper's Song" --ta "Harbour Lights" \
        --tl "Songs of the Northern Coast" "$work/tone.wav" "$song" || fail "could not make the song"

xvfb_start 1024x768x24 || fail "no X server"
xvfb_start_wm || fail "no window manager"

"$player" "$song" >"$work/player.out" 2>&1 &
pid=$!
wid=$(xvfb_window_of_pid "$pid") || fail "no main window"

# Where the window is: the client lies inside a 3-pel border; client rows count from the top here.
read -r wx wy ww wh < <(xvfb_window_geometry "$wid")
client_pixel() {  # SHOT X Y, Y counted from the client's bottom as the front end does
    local client_height=$((wh - 6))
    xvfb_pixel "$1" $((wx + 3 + $2)) $((wy + 3 + client_height - 1 - $3))
}
capture() {  # NAME
    local shot
    shot=$(mktemp "$work/screen-XXXXXX.png")
    xvfb_screenshot "$shot" || fail "no screenshot"
    read -r wx wy ww wh < <(xvfb_window_geometry "$wid")
    convert "$shot" -crop "${ww}x${wh}+${wx}+${wy}" +repage "$outdir/frontend_main_xvfb_$1.png"
    echo "$shot"
}
# The share of the title strip's pels in its background colour, in percent.
strip_background_share() {
    convert "$1" -crop "230x16+$((wx + 3 + 4))+$((wy + 3 + 90 - 85))" +repage -fill white -opaque '#440000' \
        -fill black +opaque white -format '%[fx:100*mean]' info: | awk '{ printf "%d", $1 }'
}

[[ "$ww $wh" == "260 96" ]] || fail "the main window is $ww x $wh, not 260 x 96"
# The title stands still for two seconds after the song is shown, then scrolls: two captures
# half a second apart differ in the strip (within ten seconds, the guard for a slow start).
strip_changed() {
    convert "$1" "$2" -crop "230x16+$((wx + 3 + 4))+$((wy + 3 + 90 - 85))" +repage -metric AE -compare \
        -format '%[distortion]' info: 2>/dev/null | awk '{ exit !($1 > 0) }'
}
second=$(capture normal_active)
for _ in $(seq 20); do
    sleep 0.5
    first=$second
    second=$(capture normal_active)
    strip_changed "$first" "$second" && break
done
strip_changed "$first" "$second" || fail "the title does not scroll"
share=$(strip_background_share "$second")
((share > 40)) || fail "the title strip is not dark red ($share %)"
[[ $(client_pixel "$second" 253 25) == CCCCCC ]] || fail "the active toolbar is not the dialog colour"
[[ $(client_pixel "$second" 240 29) == 00FF00 ]] || fail "volume segment 1 is not lit green"

# The pointer rests on Seek forward: its hint shows below the button without taking the
# activation from the player.
xdotool mousemove $((wx + 3 + 96 + 12)) $((wy + wh - 3 - 12))
sleep 1.5
hinted=$(capture hint)
[[ $(xvfb_pixel "$hinted" $((wx + 3 + 96 + 3)) $((wy + wh - 3 + 8))) == FFFF4E ]] || fail "no hint below the button"
[[ $(client_pixel "$hinted" 253 25) == CCCCCC ]] || fail "the hint took the activation"
xdotool mousemove 900 700
sleep 0.5

# Another program takes the activation: the player dims.
xlogo -geometry 200x100+600+100 >/dev/null 2>&1 &
other=$!
sleep 1.5
dimmed=$(capture normal_inactive)
[[ $(client_pixel "$dimmed" 253 25) == 808080 ]] || fail "the inactive toolbar is not grey"

# Back to the player, and a double click on the panel: condensed display.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus "$wid"
sleep 0.5
xdotool mousemove $((wx + 3 + 100)) $((wy + 3 + 30)) click --repeat 2 --delay 80 1
sleep 1
read -r wx wy ww wh < <(xvfb_window_geometry "$wid")
[[ "$ww $wh" == "260 32" ]] || fail "after the double click the window is $ww x $wh, not 260 x 32"
condensed=$(capture condensed_active)
[[ $(client_pixel "$condensed" 253 25) == CCCCCC ]] || fail "the condensed toolbar is not active"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --class xlogo | head -n1)" >/dev/null 2>&1
sleep 1
dimmed=$(capture condensed_inactive)
[[ $(client_pixel "$dimmed" 253 25) == 808080 ]] || fail "the condensed inactive toolbar is not grey"

# The condensed window is all toolbar: a double click in the gap after Seek forward switches back.
xdotool windowactivate --sync "$wid" >/dev/null 2>&1 || xdotool windowfocus "$wid"
sleep 0.5
xdotool mousemove $((wx + 3 + 122)) $((wy + 3 + 26 - 1 - 12)) click --repeat 2 --delay 80 1
sleep 1
read -r wx wy ww wh < <(xvfb_window_geometry "$wid")
[[ "$ww $wh" == "260 96" ]] || fail "a double click on the condensed bar leaves the window $ww x $wh, not 260 x 96"
echo "PASS: the main window plays, scrolls, dims, condenses and comes back; captures in $outdir"
