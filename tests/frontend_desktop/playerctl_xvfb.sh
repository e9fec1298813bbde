#!/usr/bin/env bash
# The real player on a private session bus, controlled by playerctl (a D-Bus client of the media
# player interfaces): it is listed, shows its status and the tagged song's metadata, and every
# command takes effect in what it plays (written by SDL's disk driver) and comes back to
# `playerctl --follow` as a signal; next and previous walk a list handed over by a later start.
# Started without a session bus, the player still plays.
# Captures of the window go to OUTDIR as frontend_desktop_playerctl_<moment>.png.
#
#   playerctl_xvfb.sh PLAYER OUTDIR
if [[ -z ${ZEPHTUN_PRIVATE_BUS:-} ]]; then
    ZEPHTUN_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"
follower=""
xvfb_on_exit '[[ -n $follower ]] && kill "$follower" 2>/dev/null'

ctl() { timeout 20 playerctl --player=zephtun "$@" 2>>"$work/playerctl.err"; }
status_is() { [[ $(ctl status) == "$1" ]]; }
followed() { grep -qx "$1" "$work/follow.out"; }
window=""
capture() {  # MOMENT
    capture_window "$window" "$outdir/frontend_desktop_playerctl_$1.png"
}

mkdir -p "$outdir"
make_song tide.mp3 120 440 "Morning Tide" || fail "could not make the song"
xvfb_start 1024x768x24 || fail "no X server"

"$player" "$work/songs/tide.mp3" >"$work/player.out" 2>&1 &
pid=$!
window=$(xvfb_window_of_pid "$pid") || fail "no main window"
wait_until 60 "the song is heard" tone_playing 440
listed() { playerctl --list-all 2>/dev/null | grep -qx zephtun; }
wait_until 30 "playerctl lists the player" listed
playerctl --player=zephtun --follow status >"$work/follow.out" 2>>"$work/playerctl.err" &
follower=$!

status_is Playing || fail "status is '$(ctl status)', not Playing"
metadata=$(ctl metadata --format '{{title}}|{{artist}}|{{album}}|{{mpris:length}}|{{xesam:url}}')
[[ $metadata == "Morning Tide|Harbour Lights||120"*"|file://$work/songs/tide.mp3" ]] ||
    fail "metadata: $metadata"
length=$(ctl metadata mpris:length)
((length > 119000000 && length < 121000000)) || fail "length $length µs"

ctl play-pause || fail "play-pause"
wait_until 30 "silence after play-pause" recent_silence 0.3
wait_until 10 "the status Paused" status_is Paused
wait_until 10 "Paused followed" followed Paused
capture paused
ctl play-pause || fail "play-pause again"
wait_until 30 "the song again after play-pause" tone_playing 440
wait_until 10 "Playing followed again" followed Playing

ctl loop Track || fail "loop Track"
looped() { [[ $(ctl loop) == Track ]]; }
wait_until 10 "loop Track" looped
ctl shuffle On || fail "shuffle On"
shuffled() { [[ $(ctl shuffle) == On ]]; }
wait_until 10 "shuffle On" shuffled
capture loop_shuffle

loud=$(recent_figure "Maximum amplitude" 0.3)
ctl volume 0.5 || fail "volume 0.5"
quieter=$(awk -v a="$loud" 'BEGIN { print a / 2 }')
wait_until 30 "quieter after volume 0.5" recent_peak_below "$quieter"
volume=$(ctl volume)
holds "$volume" 0.5 'a > b - 0.03 && a < b + 0.03' || fail "volume reads $volume"

# One song and no list: next and previous are not offered, and the song plays on.
ctl next && fail "next was offered without a list"
ctl previous && fail "previous was offered without a list"
wait_for_audio 1
tone_playing 440 || fail "the song stopped after next and previous"

ctl stop || fail "stop"
wait_until 30 "silence after stop" recent_silence 0.3
wait_until 10 "the status Stopped" status_is Stopped
wait_until 10 "Stopped followed" followed Stopped
capture stopped

ctl play || fail "play"
wait_until 30 "the song after play" tone_playing 440
ctl open "file://$work/songs/nothing.mp3" && fail "a missing file was opened"

timeout 20 playerctl --player=zephtun loop None || fail "loop None"
timeout 20 playerctl --player=zephtun shuffle Off || fail "shuffle Off"

# A list handed over by a later start (in order: shuffle is off): next and previous walk it, and
# come back as metadata.
make_song reef.mp3 120 660 "Coral Reef" || fail "could not make the second song"
"$player" "$work/songs/tide.mp3" "$work/songs/reef.mp3" >"$work/handover.out" 2>&1 || fail "the hand-over of a list failed"
title_is() { [[ $(ctl metadata title) == "$1" ]]; }
wait_until 60 "the list's first song" title_is "Morning Tide"
wait_until 60 "the list plays" tone_playing 440
ctl next || fail "next was refused while a list plays"
wait_until 30 "the second song after next" tone_playing 660
wait_until 10 "the second song's metadata" title_is "Coral Reef"
# Previous goes back a song within the first 4 s of play and restarts the song after them; a
# second previous reaches the first song either way (at the first, it starts again).
ctl previous || fail "previous was refused while a list plays"
ctl previous || fail "previous was refused while a list plays"
wait_until 30 "the first song after previous" tone_playing 440
wait_until 10 "the first song's metadata" title_is "Morning Tide"
capture list
ctl stop
wait_until 10 "the status Stopped again" status_is Stopped
# Quit through the bus ends the player the normal way.
dbus-send --session --type=method_call --dest=org.mpris.MediaPlayer2.zephtun /org/mpris/MediaPlayer2 \
    org.mpris.MediaPlayer2.Quit || fail "Quit"
player_ended_cleanly "the player ends after Quit"

# Without a session bus the player plays all the same.
: >"$audio"
DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus "$player" "$work/songs/tide.mp3" >"$work/player.out" 2>&1 &
pid=$!
wait_until 60 "the song without a bus" tone_playing 440
"$player" -close >/dev/null 2>&1
player_ended_cleanly "the player closes"
echo "PASS: playerctl lists, reads and controls the player; signals followed; plays without a bus; captures in $outdir"
