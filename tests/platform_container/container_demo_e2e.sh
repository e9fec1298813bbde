#!/usr/bin/env bash
# End to end on a real X server: the container demo on the sdl backend, driven with xdotool:
# a click, Shift+click, the wheel, dragging the split bar and editing a cell by keys. The
# program's report of the container's notifications and the screenshots must show each.
# Usage: container_demo_e2e.sh DEMO [SCREENSHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../fixtures/xvfb/xvfb.sh"
demo=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
xvfb_program_output
out=$XVFB_OUTPUT
settle() { sleep 0.4; }

xvfb_start 1024x768x24
PM_BACKEND=sdl "$demo" >"$out/stdout" 2>"$out/stderr" &
pid=$!
xvfb_on_exit "kill $pid 2>/dev/null || true"
xvfb_expect_line '^ready ' "the demo did not start"
read -r _ left top titles row split < <(grep '^ready ' "$out/stdout")
xvfb_window_of_pid "$pid" >/dev/null || xvfb_fail "no window"

# Screen point of the n-th row in view (from 0), in the file-name column.
rx() { echo $((left + 40)); }
ry() { echo $((top + titles + $1 * row + row / 2)); }

settle
xvfb_screenshot "$shots/start.png"
# A click selects the row under the pointer; Shift+click extends to the next rows.
xdotool mousemove "$(rx)" "$(ry 2)" click 1
xvfb_expect_line '^selected 0003 ' "the click did not select the third row"
xdotool mousemove "$(rx)" "$(ry 5)" keydown shift click 1 keyup shift
xvfb_expect_line '^selected 0006 ' "Shift+click did not extend the selection"
grep -q '^selected 0004 ' "$out/stdout" || xvfb_fail "the rows between were not selected"
settle
xvfb_screenshot "$shots/selected.png"
[[ $(xvfb_pixel "$shots/selected.png" "$(rx)" "$(ry 4)") != FFFFFF ]] || xvfb_fail "the selection is not drawn"

# One notch of the wheel scrolls three rows: the first row in view is then the fourth.
xdotool mousemove "$(rx)" "$(ry 10)" click 5
settle
xdotool mousemove "$(rx)" "$(ry 0)" click 1
xvfb_expect_line '^selected 0004 ' "the wheel did not scroll three rows"
xvfb_screenshot "$shots/wheeled.png"

# The split bar follows the pointer.
bar=$((left + 1 + split + 2))
xdotool mousemove "$bar" "$(ry 8)" mousedown 1 mousemove $((bar + 30)) "$(ry 8)" mousemove $((bar + 80)) "$(ry 8)" mouseup 1
settle
xvfb_screenshot "$shots/split.png"

# F2 opens the first editable cell of the cursored row; typing and Enter give it a new text.
xdotool key F2
xvfb_expect_line '^beginedit 0004 ' "F2 did not open the cell"
settle
xdotool type "Edited title"
xvfb_screenshot "$shots/editing.png"
xdotool key Return
xvfb_expect_line '^endedit 0004 .* Edited title$' "the edit did not end with the typed text"
settle
xvfb_screenshot "$shots/edited.png"

# Escape quits; the program then reports where the split bar ended.
xdotool key Escape
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null && xvfb_fail "Escape did not end the program"
xvfb_expect_line "^split $((split + 80))\$" "the split bar did not move with the pointer"
echo "container demo end to end: passed"
