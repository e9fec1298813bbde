#!/usr/bin/env bash
# End to end on a real X server: the file dialog on the sdl backend, driven with xdotool.
# A folder name is typed into the entry field to go there, "All files" is picked from the
# dropped type list, then a file that only that type shows is chosen with a double click; the
# program must report that file.
# Usage: filedlg_xvfb.sh DEMO [SCREENSHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../fixtures/xvfb/xvfb.sh"
demo=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
out=$(mktemp -d)
tree=$(mktemp -d)
xvfb_on_exit "rm -rf '$out' '$tree'"

fail() {
    echo "FAIL: $*" >&2
    echo "--- demo output" >&2
    cat "$out/stdout" "$out/stderr" >&2
    exit 1
}

mkdir -p "$tree/albums/Blue Train" "$tree/.hidden"
touch "$tree/top.mp3" "$tree/albums/Blue Train/01 Blue Train.mp3" "$tree/albums/Blue Train/02 Moment's Notice.mp3" \
      "$tree/albums/Blue Train/cover.jpg"

xvfb_start 1024x768x24
height=768
PM_BACKEND=sdl "$demo" "$tree/*.mp3" >"$out/stdout" 2>"$out/stderr" &
pid=$!
xvfb_on_exit "kill $pid 2>/dev/null || true"
xvfb_wait_for_line "$out/stdout" '^ready$' || fail "the dialog did not come up"
read -r _ fx fy fw fh < <(grep '^field ' "$out/stdout")

# X counts y from the top.
xy() { echo "$1 $((height - 1 - $2))"; }

xvfb_screenshot "$shots/filedlg_start.png"
# Into the entry field, type the folder, Return: the dialog goes there.
read -r x y < <(xy $((fx + fw / 2)) $((fy + fh / 2)))
xdotool mousemove "$x" "$y" click 1
sleep 0.3
xdotool type --delay 40 "albums/Blue Train"
xdotool key Return
sleep 0.5
xvfb_screenshot "$shots/filedlg_folder.png"

# The type list drops below its combo box (a window of its own): "All files" is its second row.
read -r _ row < <(grep '^row ' "$out/stdout")
read -r _ tx ty tw th < <(grep '^types ' "$out/stdout")
read -r x y < <(xy $((tx + tw - 8)) $((ty + th / 2)))
xdotool mousemove "$x" "$y" click 1
sleep 0.5
xvfb_screenshot "$shots/filedlg_types.png"
read -r x y < <(xy $((tx + 30)) $((ty - 1 - row - row / 2)))
xdotool mousemove "$x" "$y" click 1
sleep 0.5

# The layer reported the file list's place once; it did not move. Double click the third file,
# which only "All files" shows.
read -r _ lx ly lw lh < <(grep '^files ' "$out/stdout")
read -r x y < <(xy $((lx + 30)) $((ly + lh - 1 - 2 * row - row / 2)))
xdotool mousemove "$x" "$y" click --repeat 2 --delay 80 1
for _ in $(seq 100); do
    grep -q '^chosen \|^cancelled\|^failed' "$out/stdout" && break
    sleep 0.05
done
grep -qx "chosen $tree/albums/Blue Train/cover.jpg" "$out/stdout" || fail "the double-clicked file was not chosen"
wait "$pid" || fail "the demo exited with status $?"
echo "file dialog end to end: passed (screenshots in $shots)"
