#!/usr/bin/env bash
# The real player with the real front end, end to end: start it, hand "-log" and "-volume=50"
# over from later starts, close it with a "-close" hand-over, and check the debug log (lines,
# order, stamps) and that the settings it wrote at shutdown read back identically.
#
#   player_e2e.sh headless|xvfb PLAYER
# headless: the layer's memory desktop. xvfb: real SDL windows on a private X server, where
# the main window must also show at its place and size.
set -u
mode=$1
player=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f $work/player.out ]] && sed 's/^/  player: /' "$work/player.out" >&2
    [[ -f $work/zephdbg.txt ]] && sed 's/^/  log: /' "$work/zephdbg.txt" >&2
    exit 1
}

export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work" || exit 1
case $mode in
headless)
    export PM_BACKEND=headless
    unset DISPLAY WAYLAND_DISPLAY
    ;;
xvfb)
    # shellcheck source=../fixtures/xvfb/xvfb.sh
    source "$here/../fixtures/xvfb/xvfb.sh"
    xvfb_start 1024x768x24 || fail "no X server"
    trap 'xvfb_stop; cleanup' EXIT
    export PM_BACKEND=sdl
    ;;
*) fail "unknown mode $mode" ;;
esac

pid=""
start_player() {
    "$player" "$@" >"$work/player.out" 2>&1 &
    pid=$!
    # A later start finds the player once it listens.
    for _ in $(seq 200); do
        [[ -S $XDG_RUNTIME_DIR/zephtun.socket ]] && return 0
        kill -0 "$pid" 2>/dev/null || fail "the player ended at start"
        sleep 0.05
    done
    fail "the player does not listen for later starts"
}

hand_over() {
    timeout 20 "$player" "$@" >>"$work/handover.out" 2>&1 || fail "the hand-over of $* failed"
}

# Waits for the player to end; fails unless it ends with status 0.
wait_for_exit() {
    for _ in $(seq 400); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        fail "the player did not close"
    fi
    wait "$pid"
    local status=$?
    ((status == 0)) || fail "the player ended with status $status"
}

second_of_day() { date +%H:%M:%S | awk -F: '{ print $1 * 3600 + $2 * 60 + $3 }'; }

# Only the entries and the ordinal lookup leave the library.
library=$(dirname "$player")/libzephtun.so
exported=$(nm -D --defined-only "$library" | awk '{ print $3 }' | sort | tr '\n' ' ')
[[ $exported == "ZephtunOrdinal _DEBUG_WINDOW _INITQELGUI " ]] || fail "the library exports: $exported"

# First run: defaults, a log switched on by a later start, the volume changed by another.
before=$(second_of_day)
start_player
if [[ $mode == xvfb ]]; then
    window=$(xvfb_window_of_pid "$pid") || fail "no window"
    # At (100, 100) from the lower left of a 768-pel screen: X's top is 768 - 100 - 96.
    geometry=$(xvfb_window_geometry "$window")
    [[ $geometry == "100 572 260 96" ]] || fail "the main window is at $geometry"
fi
hand_over -log
hand_over -volume=50
hand_over -close
wait_for_exit
after=$(second_of_day)

[[ -f $work/zephdbg.txt ]] || fail "no debug log"
grep -qv $'\r$' "$work/zephdbg.txt" && fail "a log line does not end with CR LF"
tr -d '\r' <"$work/zephdbg.txt" >"$work/log.txt"
awk -v before="$before" -v after="$after" '
    !/^[0-9][0-9]:[0-5][0-9]:[0-5][0-9]:[0-9][0-9] - / { print "no stamp: " $0; bad = 1; next }
    {
        split(substr($0, 1, 8), t, ":")
        s = t[1] * 3600 + t[2] * 60 + t[3]
        if (before <= after && (s < before || s > after)) { print "stamp out of the run: " $0; bad = 1 }
    }
    END { exit bad }' "$work/log.txt" || fail "bad stamps"
# The orders, in their order; the player may add lines of its own in between.
sed 's/^[^ ]* - //' "$work/log.txt" | grep -v '^Debug_Window - ' >"$work/texts.txt"
expected=$'Sending qel_msg(7, 55)\nqel_msg returned'
[[ $(head -n2 "$work/texts.txt") == "$expected" ]] || fail "the log does not start with the volume order"
tail -n1 "$work/texts.txt" | grep -Eq '^Memory used = [0-9]+ bytes$' || fail "the log does not end with the memory line"
(($(wc -l <"$work/texts.txt") == 3)) || fail "unexpected lines in the log"

settings=$XDG_CONFIG_HOME/zephtun/Zephtun.ini
[[ -f $settings ]] || fail "no settings written"
(($(stat -c %s "$settings") == 143)) || fail "the settings file is $(stat -c %s "$settings") bytes"
cp "$settings" "$work/first.ini"
cp "$work/zephdbg.txt" "$work/first.log"

# Second run: it reads what the first one wrote and writes it back unchanged; without "-log"
# the log stays as it was.
start_player
hand_over -close
wait_for_exit
cmp -s "$settings" "$work/first.ini" || fail "the settings did not read back identically"
cmp -s "$work/zephdbg.txt" "$work/first.log" || fail "the log changed without -log"
echo "PASS ($mode)"
