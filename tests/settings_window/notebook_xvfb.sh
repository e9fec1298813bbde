#!/usr/bin/env bash
# The settings notebook with the real player under Xvfb: opened by its key and from the menu,
# every page turned with the mouse and the keyboard, values changed with both, closed; the
# player then plays in mono (the two channels of the written audio agree), and the settings
# file left at exit holds the changed values. The information dialog opens by its key and
# closes with its button. Captures go to OUTDIR as e2e_notebook_<page>.png and e2e_info.png.
#
#   notebook_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"

# --- The written audio: 16-bit stereo frames. The song has 440 Hz on the left, 660 Hz on the
# right; in mono both channels carry the same mix. ---

# The peak of left minus right over the last half second.
channel_difference() {
    local end=$(($(frames_written))) count=$((rate / 2))
    ((end >= count)) || return 1
    sox -t raw -r $rate -e signed-integer -b 16 -c 2 "$audio" -n trim "$((end - count))s" "${count}s" remix 1,2i stat 2>&1 |
        awk -F: '$1 ~ /^Maximum amplitude/ { print $2 + 0; found = 1 } END { exit !found }'
}
channels_differ() { local d; d=$(channel_difference) && awk -v d="$d" 'BEGIN { exit !(d > 0.3) }'; }
channels_agree() { local d; d=$(channel_difference) && awk -v d="$d" 'BEGIN { exit !(d < 0.002) }'; }

# --- Windows. ---

window_named() { xvfb_window_named "$pid" "$1"; }  # NAME: the player's window of that title
shown() { window_named "$1" >/dev/null; }
gone() { ! window_named "$1" >/dev/null; }
capture() {  # WINDOW NAME
    import -window "$1" "$outdir/$2.png" || fail "no capture $2"
}
# A click at a point of a window (X coordinates: from its top left).
click_in() {  # WINDOW X Y [BUTTON]
    local x y w h
    read -r x y w h < <(xvfb_window_geometry "$1")
    xdotool mousemove $((x + $2)) $((y + $3)) click "${4:-1}"
    sleep 0.3
}
keys() { xdotool key --delay 120 "$@"; sleep 0.3; }
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1"; }

# Where things are in the notebook at its first size (288 x 154 pels), from its top left: the
# Audio page's mono box and the Misc tab.
mono_box=(62 104)
misc_tab=(248 100)

mkdir -p "$outdir"
cd "$work" || exit 1
sox -q -n -r $rate -c 2 -b 16 "$work/duet.wav" synth 120 sine 440 sine 660 vol 0.5 &&
    lame --quiet -b 128 "$work/duet.wav" "$work/duet.mp3" || fail "could not make the song"
xvfb_start 1024x768x24 || fail "no X server"
xvfb_start_wm || fail "no window manager"

"$player" duet.mp3 >"$work/player.out" 2>&1 &
pid=$!
main=$(xvfb_window_of_pid "$pid") || fail "no main window"
wait_until 60 "the song is heard in stereo" channels_differ

# By its key: F2 in the main window.
activate "$main"
keys F2
wait_until 20 "the notebook opens by its key" shown Settings
book=$(window_named Settings)
sleep 0.5
capture "$book" e2e_notebook_audio
# Mono with the mouse; the next page with the keyboard, which takes the focus along, and its
# automatic buffers turned off by their mnemonic.
click_in "$book" "${mono_box[@]}"
keys ctrl+Next
keys alt+b
capture "$book" e2e_notebook_decoder
# The Misc tab with the mouse; Tab goes from the tabs into the page, whose autoplay is turned off.
click_in "$book" "${misc_tab[@]}"
keys Tab alt+p
capture "$book" e2e_notebook_misc
keys ctrl+Next alt+t
capture "$book" e2e_notebook_scroll
# Closed by the window manager's close key: the pages apply what they show.
keys alt+F4
wait_until 20 "the notebook closes" gone Settings
wait_until 20 "the song is heard in mono" channels_agree

# The information dialog by its key, closed with its button.
activate "$main"
keys F1
wait_until 20 "the information dialog opens" shown "About Zephtun"
info=$(window_named "About Zephtun")
sleep 0.5
capture "$info" e2e_info
read -r _ _ info_w info_h < <(xvfb_window_geometry "$info")
click_in "$info" $((info_w / 2)) $((info_h - 18))
wait_until 20 "the information dialog closes with its button" gone "About Zephtun"

# From the menu: the main window's popup menu and the item's mnemonic.
activate "$main"
click_in "$main" 100 48 3
keys s
wait_until 20 "the notebook opens from the menu" shown Settings

# A later start closes the player with the notebook open: the notebook closes the normal way
# first.
timeout 60 "$player" -close >>"$work/player.out" 2>&1 || fail "the hand-over of -close failed"
player_ended_cleanly "the player quits"

# The settings file: after the header (24 bytes) the song folder as a text (32-bit length and
# characters), the volume, seven window numbers, the two switches and the playlist folder as a
# text; then priority, buffers, spare, the automatic switches, default device, autoplay, mono,
# scroll mode and scroll type.
song_dir=$(settings_word u4 24) || fail "no settings file"
list_dir=$(settings_word u4 $((60 + song_dir)))
at=$((64 + song_dir + list_dir))
buffers=$(settings_word d4 $((at + 4)))
auto_buffers=$(settings_word u1 $((at + 13)))
autoplay=$(settings_word u1 $((at + 15)))
mono=$(settings_word u1 $((at + 16)))
scroll_type=$(settings_word d4 $((at + 21)))
[[ "$mono $auto_buffers $buffers $autoplay $scroll_type" == "1 0 8 0 1" ]] ||
    fail "the settings file holds mono $mono, automatic buffers $auto_buffers, buffers $buffers," \
        "autoplay $autoplay, scroll type $scroll_type; not 1 0 8 0 1"
echo "PASS: the notebook opens by its key and from the menu, its pages turn and change with mouse and" \
    "keys, mono is heard, the settings file keeps the values; captures in $outdir"
