#!/usr/bin/env bash
# The real player plays, end to end: the zephtun host with the real front end on a private X
# server, its audio written by SDL's disk driver. Later starts of zephtun hand over another song,
# the volume, pause and resume, a song while stopped and the close; the written audio, the
# window's time display and the settings file left behind are checked. Captures of the window
# go to OUTDIR as e2e_player_<moment>.png.
#
#   player_plays_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"

# Seconds of audio in the whole file above 550 Hz (BAND 550) or below it (BAND -550), between
# the two songs' tones: the band is kept, every stretch quieter than 1 % of full scale is cut,
# and what is left is measured.
audible_seconds() {  # BAND
    sox -t raw -r $rate -e signed-integer -b 16 -c 2 "$audio" -n remix 1 sinc -t 100 "$1" \
        silence 1 0.05 1% -1 0.05 1% stat 2>&1 | awk -F: '$1 ~ /^Length/ { print $2 + 0 }'
}

# --- The window: captures and the time display. ---

window=""
capture() {  # MOMENT: the window as e2e_player_MOMENT.png
    capture_window "$window" "$outdir/e2e_player_$1.png"
}
# The four big time digits, inside the window's 3-pel border.
time_display_differs() {  # MOMENT MOMENT
    local difference
    difference=$(convert "$outdir/e2e_player_$1.png" "$outdir/e2e_player_$2.png" -crop 86x34+154+30 +repage \
        -metric AE -compare -format '%[distortion]' info: 2>/dev/null)
    holds "$difference" 0 'a > 0'
}
# Captures MOMENT until its time display differs from the one of EARLIER.
time_counts_on() {  # EARLIER MOMENT
    capture "$2"
    time_display_differs "$1" "$2"
}

# --- The player. ---

hand_over() {
    timeout 60 "$player" "$@" >>"$work/handover.out" 2>&1 || fail "the hand-over of $* failed"
}

mkdir -p "$outdir"
cd "$work" || exit 1
morning_seconds=90
evening_seconds=30
make_song morning.mp3 $morning_seconds 440 "Morning Tide" && make_song evening.mp3 $evening_seconds 660 "Evening Bells" ||
    fail "could not make the songs"
xvfb_start 1024x768x24 || fail "no X server"

# A song named at the first start plays at once: the window shows its title and counts the time.
"$player" songs/morning.mp3 >"$work/player.out" 2>&1 &
pid=$!
window=$(xvfb_window_of_pid "$pid") || fail "no main window"
wait_until 60 "the first song is heard" tone_playing 440
capture morning
wait_until 30 "the time counts while the first song plays" time_counts_on morning morning_later

# A later start with another song, named relative to that start's own folder: the player
# switches to it.
cd "$work/songs" || exit 1
hand_over evening.mp3
wait_until 30 "the other song is heard" tone_playing 660
capture evening

# The volume keyword from a later start: 50 % is step 10, sent as 55 %, which the player's
# cubic gain makes about a sixth of the full-volume amplitude.
loud=$(recent_figure "Maximum amplitude" 0.3)
hand_over -volume=50
quieter=$(awk -v a="$loud" 'BEGIN { print a / 2 }')
wait_until 30 "the song gets quieter after -volume=50" recent_peak_below "$quieter"
quiet=$(recent_figure "Maximum amplitude" 0.3)
holds "$quiet" "$loud" 'a > 0.12 * b && a < 0.22 * b' || fail "volume 50 plays at $quiet of full volume's $loud"
capture quieter

# Pause: the audio falls silent and the time stands still; given again, both go on.
hand_over -pause
wait_until 30 "silence after -pause" recent_silence 0.3
wait_for_audio 1
capture paused
wait_for_audio 2
recent_silence 2 || fail "sound while paused"
capture paused_later
time_display_differs paused paused_later && fail "the time moved while paused"
hand_over -pause
wait_until 30 "the song goes on after the second -pause" tone_playing 660
wait_until 30 "the time counts again after resuming" time_counts_on paused_later resumed

# The second song plays to its end, whole: pause and volume lose none of it.
wait_until $((evening_seconds * 3 + 30)) "the end of the second song" recent_silence 1
wait_for_audio 2
recent_silence 2 || fail "sound after the end of the second song"

# Stopped, a song handed over plays at once; -close ends the player while it plays.
hand_over morning.mp3
wait_until 30 "the first song is heard again" tone_playing 440
hand_over -close
player_ended_cleanly "the player closes after -close"

evening_heard=$(audible_seconds 550)
morning_heard=$(audible_seconds -550)
holds "$evening_heard" $evening_seconds 'a > b - 0.25 && a < b + 0.25' ||
    fail "the second song was heard for $evening_heard s, not $evening_seconds s"
holds "$morning_heard" $morning_seconds 'a > 1 && a < b - 5' ||
    fail "the first song was heard for $morning_heard s: not cut short by the switch and the close"

# The settings written at shutdown keep the volume step: after the header (24 bytes) comes the
# song directory as a text (32-bit length, characters), then the 16-bit volume; with every other
# value at its default the file is 143 bytes and the directory's characters.
directory_length=$(settings_word u4 24) || fail "no settings file"
size=$(stat -c %s "$XDG_CONFIG_HOME/zephtun/Zephtun.ini")
((size == 143 + directory_length)) || fail "the settings file is $size bytes"
volume_step=$(settings_word d2 $((28 + directory_length)))
((volume_step == 10)) || fail "the settings file holds volume step $volume_step, not 10"
echo "PASS: the player plays, switches, turns down, pauses, resumes, plays again and closes (first song" \
    "${morning_heard} s, second ${evening_heard} s of ${evening_seconds} s); captures in $outdir"
