#!/usr/bin/env bash
# The real player against what a hostile or unlucky user does to it, end to end on a private X
# server: songs that are no files (a FIFO, a device), a settings file that is damaged or holds a
# place off the screen, SIGTERM, and a start without a display. Captures of the window go to
# OUTDIR as e2e_holds_up_<moment>.png.
#
#   player_holds_up_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"
export SDL_AUDIODRIVER=dummy
settings=$XDG_CONFIG_HOME/zephtun/Zephtun.ini
mkdir -p "$XDG_CONFIG_HOME/zephtun" "$outdir"
cd "$work" || exit 1

listening() { [[ -S $XDG_RUNTIME_DIR/zephtun.socket ]]; }

start_player() {
    "$player" "$@" >"$work/player.out" 2>&1 &
    pid=$!
    window=$(xvfb_window_of_pid "$pid") || fail "no main window"
    wait_until 20 "the player listens for later starts" listening
}
hand_over() {
    timeout 20 "$player" "$@" >>"$work/handover.out" 2>&1 || fail "the hand-over of $* failed"
}
capture() {  # MOMENT
    capture_window "$window" "$outdir/e2e_holds_up_$1.png"
}
# One little-endian 32-bit number written into the settings file at OFFSET.
put_word() {  # OFFSET VALUE
    local v=$(($2 & 0xFFFFFFFF))
    printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $((v >> 8 & 255)) $((v >> 16 & 255)) $((v >> 24)))" |
        dd of="$settings" bs=1 seek="$1" conv=notrunc status=none
}
settings_volume() { od -An -t d2 -j 28 -N 2 "$settings" | tr -d ' '; }
sound_alarm_box() { xdotool search --onlyvisible --name '^Error$' 2>/dev/null | head -n1; }

# --- Without a display the player says so and ends at once; the memory desktop only when asked.
for display in "" ":4093"; do
    DISPLAY=$display WAYLAND_DISPLAY="" PM_BACKEND="" timeout 30 "$player" >"$work/nodisplay.out" 2>&1
    status=$?
    ((status == 1)) || fail "without a display (DISPLAY='$display') the player ended with $status"
    grep -q "no display" "$work/nodisplay.out" || fail "no message without a display: $(cat "$work/nodisplay.out")"
done

xvfb_start 1024x768x24 || fail "no X server"

# --- A FIFO and a device handed to the running player are refused with the usual message; the
# player still pauses a song and closes at once afterwards.
sox -q -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 20 sine 440 vol 0.5 &&
    lame --quiet -b 128 "$work/tone.wav" "$work/tone.mp3" || fail "could not make the song"
mkfifo "$work/fifo.mp3"
start_player -log
for notafile in "$work/fifo.mp3" /dev/zero; do
    hand_over "$notafile"
    box=""
    wait_until 20 "the error for $notafile" eval 'box=$(sound_alarm_box); [[ -n $box ]]'
    [[ $notafile == /dev/zero ]] && { window=$box; capture not_a_file; }
    xdotool windowfocus --sync "$box" key Return
    wait_until 20 "the error for $notafile closes" eval '[[ -z $(sound_alarm_box) ]]'
done
hand_over "$work/tone.mp3"
hand_over -pause
hand_over -close
player_ended_with 0 "the close after the refused songs"
tr -d '\r' <"$work/zephdbg.txt" | grep -q "Sending msgPause" || fail "the pause never reached the engine"
tr -d '\r' <"$work/zephdbg.txt" | grep -q "Sending msgPlay, .*fifo\|Sending msgPlay, /dev/zero" &&
    fail "a song that is no file was handed to the engine"

# --- SIGTERM closes the normal way: the changed volume is saved and the socket removed.
rm -f "$settings"
start_player
hand_over -volume=50
kill -TERM "$pid"
player_ended_with 0 "the close on SIGTERM"
[[ -f $settings ]] || fail "no settings written on SIGTERM"
(($(settings_volume) == 10)) || fail "the settings hold volume step $(settings_volume), not 10"
[[ -e $XDG_RUNTIME_DIR/zephtun.socket ]] && fail "the socket is left behind"

# --- A saved place far off the screen: the window comes up on the screen. MainX and MainY
# follow the header (24 bytes), the empty song folder (4) and the volume (2).
put_word 30 5000
put_word 34 -3000
start_player
read -r x y w h < <(xvfb_window_geometry "$window")
((x >= 0 && y >= 0 && x + w <= 1024 && y + h <= 768)) || fail "the main window is at $x $y ${w}x$h"
capture brought_on_screen
hand_over -close
player_ended_with 0 "the close after the off-screen start"

# --- A damaged settings file is kept beside the defaults written at exit, and the log says so.
printf 'not a settings file' >"$settings"
start_player -log
hand_over -close
player_ended_with 0 "the close after the damaged settings"
[[ $(cat "$settings.damaged" 2>/dev/null) == "not a settings file" ]] || fail "the damaged file was not kept"
(($(stat -c %s "$settings") == 143)) || fail "no default settings written after the damaged file"
tr -d '\r' <"$work/zephdbg.txt" | grep -q "Zephtun.ini is damaged: kept as $settings.damaged" ||
    fail "no log line for the damaged file"

# --- The X server goes away: the player cannot go on, but the changed volume is saved first.
rm -f "$settings"
start_player
hand_over -volume=50
hand_over -log
wait_until 20 "the log is on" test -f "$work/zephdbg.txt"
xvfb_stop
wait_until 30 "the player ends without its X server" player_gone
pid=""
[[ -f $settings ]] || fail "no settings written when the X server went away"
(($(settings_volume) == 10)) || fail "the settings hold volume step $(settings_volume), not 10"

echo "PASS: no display, songs that are no files, SIGTERM, an off-screen place, damaged settings and a lost X server; captures in $outdir"
