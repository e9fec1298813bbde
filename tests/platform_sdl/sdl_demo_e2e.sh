#!/usr/bin/env bash
# End to end on a real X server: the demo program runs on the sdl backend; xdotool clicks,
# types and drags; the program's report and the screen's pixels must show each of them.
# Usage: sdl_demo_e2e.sh DEMO [SCREENSHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../fixtures/xvfb/xvfb.sh"
demo=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
out=$(mktemp -d)
xvfb_on_exit "rm -rf '$out'"

fail() {
    echo "FAIL: $*" >&2
    echo "--- demo output" >&2
    cat "$out/stdout" "$out/stderr" >&2
    exit 1
}
expect_line() {   # expect_line REGEX WHAT
    xvfb_wait_for_line "$out/stdout" "$1" || fail "$2"
}

xvfb_start 1024x768x24
height=768
PM_BACKEND=sdl "$demo" >"$out/stdout" 2>"$out/stderr" &
pid=$!
xvfb_on_exit "kill $pid 2>/dev/null || true"
expect_line '^ready ' "the demo did not start"
read -r _ fx fy cx cy cw ch < <(grep '^ready ' "$out/stdout")

# The frame is one X window at the frame's place (X counts y from the top).
wid=$(xvfb_window_of_pid "$pid") || fail "no window"
read -r wx wy ww wh < <(xvfb_window_geometry "$wid")
[[ "$wx $wy $ww $wh" == "$fx $((height - fy - 220)) 320 220" ]] ||
    fail "window at $wx,$wy ${ww}x$wh, frame at desktop $fx,$fy 320x220"

# Screen pixel of a client point.
sx() { echo $((cx + $1)); }
sy() { echo $((height - 1 - (cy + $1))); }

xvfb_screenshot "$shots/start.png"
[[ $(xvfb_pixel "$shots/start.png" "$(sx 60)" "$(sy 100)") == E0A000 ]] || fail "box not drawn in its first colour"
[[ $(xvfb_pixel "$shots/start.png" "$(sx 200)" "$(sy 100)") == 203040 ]] || fail "client background not drawn"

# A click on the box reaches the client at client coordinates and flips the box's colour.
xdotool mousemove "$(sx 60)" "$(sy 100)" click 1
expect_line '^down 60 100$' "no button-down at the click"
expect_line '^up 60 100$' "no button-up at the click"
expect_line '^click 60 100$' "no click"
sleep 0.3
xvfb_screenshot "$shots/clicked.png"
[[ $(xvfb_pixel "$shots/clicked.png" "$(sx 60)" "$(sy 100)") == 20C040 ]] || fail "the click did not repaint the box"

# Keys: characters with KC_CHAR, a virtual key with KC_VIRTUALKEY.
xdotool key h i Left
expect_line '^char [0-9A-F]*[13579BDF] 0068 0000$' "h did not arrive as a character"
expect_line '^char [0-9A-F]*[13579BDF] 0069 0000$' "i did not arrive as a character"
expect_line '^char [0-9A-F]*[2367ABEF] 0000 0015$' "Left did not arrive as a virtual key"

# A drag that leaves the window: the client keeps the pointer and sees the release outside.
xdotool mousemove "$(sx 150)" "$(sy 150)" mousedown 1 \
    mousemove "$(sx 170)" "$(sy 140)" mousemove "$(sx 250)" "$(sy 60)" \
    mousemove "$(sx 400)" "$(sy -30)" mouseup 1
expect_line '^motionstart ' "no drag start"
expect_line '^move 250 60$' "no move inside the window during the drag"
expect_line '^move 400 -30$' "no move outside the window during the drag"
expect_line '^up 400 -30$' "the release outside the window did not arrive"
sleep 0.3
xvfb_screenshot "$shots/dragged.png"
# The drag's path is drawn in white: the segment from (170,140) to (250,60) passes (210,100).
[[ $(xvfb_pixel "$shots/dragged.png" "$(sx 210)" "$(sy 100)") == FFFFFF ]] || fail "the drag's path is not on screen"

# Escape quits the program cleanly.
xdotool mousemove "$(sx 200)" "$(sy 100)" key Escape
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "Escape did not end the program"
wait "$pid" || fail "the demo exited with status $?"
echo "sdl demo end to end: passed (screenshots in $shots)"
