#!/usr/bin/env bash
# End to end on a real X server with real peers of the desktop's drag and drop (XDND): the drag
# demo on the sdl backend, the file manager pcmanfm and a GTK 3 program (gtk_peer.py), all
# driven with xdotool:
#   1. two files dragged from the file manager onto the demo's drop zone arrive as two
#      DRM_OS2FILE items with their folder and names (blanks, non-ASCII letters);
#   2. a zone that answers DOR_NODROP gets no drop, and the GTK source is told "none"; a
#      source that goes away in the middle of its drag leaves the zone without a drop;
#   3. the demo's own item dragged onto the file manager's folder view is copied there, and
#      onto the GTK receiver arrives as the file's URI.
# Screenshots of each step go to SCREENSHOT_DIR.
# Usage: drag_desktop_e2e.sh DEMO [SCREENSHOT_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../fixtures/xvfb/xvfb.sh"
demo=$1
shots=${2:-$(mktemp -d)}
mkdir -p "$shots"
peer="/usr/bin/python3 $here/gtk_peer.py"
xvfb_program_output
out=$XVFB_OUTPUT
work=$(mktemp -d)
xvfb_on_exit "rm -rf '$work'"
settle() { sleep 0.5; }

# Presses at (x1, y1), moves to (x2, y2) in steps a toolkit follows, runs BEFORE_RELEASE (a
# screenshot, say) while hovering there, and lets go.
drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 before_release=${5:-true} i
    xdotool mousemove "$x1" "$y1"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.2
    for i in $(seq 1 12); do
        xdotool mousemove $((x1 + (x2 - x1) * i / 12)) $((y1 + (y2 - y1) * i / 12))
        sleep 0.08
    done
    xdotool mousemove "$x2" "$y2"
    sleep 0.5
    $before_release
    xdotool mouseup 1
    settle
}

# A peer's stdout line, or fail.
expect_in() {
    xvfb_wait_for_line "$1" "$2" || { cat "$1" >&2; xvfb_fail "$3"; }
}

# Starts the GTK peer with ARGS, its lines in $work/NAME.out; sets peer_pid and the middle of
# its zone (peer_x, peer_y) once it is shown.
start_peer() {
    local name=$1
    shift
    $peer "$@" >"$work/$name.out" 2>"$work/$name.err" &
    peer_pid=$!
    xvfb_on_exit "kill $peer_pid 2>/dev/null || true"
    expect_in "$work/$name.out" '^ready$' "the GTK $name did not start"
    read -r _ peer_x peer_y < <(grep '^zone ' "$work/$name.out")
}

mkdir -p "$work/music" "$work/out" "$work/home/.config/pcmanfm/default" "$work/mine"
touch "$work/music/one.mp3" "$work/music/Ünïcödé name with blanks.mp3"
printf 'song\n' >"$work/mine/Our song ♪.mp3"
# The file manager in its list view without toolbar or status bar, at a known size.
cat >"$work/home/.config/pcmanfm/default/pcmanfm.conf" <<'CONF'
[ui]
win_width=560
win_height=330
maximized=0
view_mode=list
toolbar=
show_statusbar=0
CONF

xvfb_start 1024x768x24
xvfb_start_wm
PM_BACKEND=sdl "$demo" "$work/mine/Our song ♪.mp3" >"$out/stdout" 2>"$out/stderr" &
pid=$!
xvfb_on_exit "kill $pid 2>/dev/null || true"
xvfb_expect_line '^ready$' "the demo did not start"
read -r _ _ dropx dropy < <(grep '^zone drop ' "$out/stdout")
read -r _ _ refx refy < <(grep '^zone refuse ' "$out/stdout")
read -r _ _ dragx dragy < <(grep '^zone drag ' "$out/stdout")

HOME=$work/home XDG_CONFIG_HOME=$work/home/.config pcmanfm --no-desktop "$work/music" >"$work/fm.log" 2>&1 &
fm=$!
xvfb_on_exit "kill $fm 2>/dev/null || true"
fmwin=$(xvfb_window_of_pid "$fm") || xvfb_fail "the file manager shows no window"
xdotool windowmove "$fmwin" 20 420
settle
read -r fmx fmy _ _ < <(xvfb_window_geometry "$fmwin")
# Rows of the list view under its column titles, right of the places pane; empty space further down.
rowx=$((fmx + 200)) row1=$((fmy + 77)) row2=$((fmy + 105)) emptyy=$((fmy + 250))

# 1. Both files from the file manager onto the drop zone.
xdotool mousemove "$rowx" "$row1" click 1
xdotool mousemove "$rowx" "$row2" keydown shift click 1 keyup shift
settle
drag "$rowx" "$row1" "$dropx" "$dropy" "xvfb_screenshot $shots/1-files-over-drop-zone.png"
xvfb_expect_line '^drop drop 2$' "the two files were not dropped on the drop zone"
xvfb_screenshot "$shots/1-files-dropped.png"
grep -qx "item <DRM_OS2FILE,DRF_UNKNOWN>|$work/music/|one.mp3" "$out/stdout" || xvfb_fail "one.mp3 did not arrive as a file item"
grep -qx "item <DRM_OS2FILE,DRF_UNKNOWN>|$work/music/|Ünïcödé name with blanks.mp3" "$out/stdout" ||
    xvfb_fail "the name with blanks and non-ASCII letters did not arrive whole"

# 2. Onto the zone that refuses: asked, left, no drop; the GTK source hears "none".
drag "$rowx" "$row1" "$refx" "$refy" "xvfb_screenshot $shots/2-files-over-refusing-zone.png"
xvfb_expect_line '^leave refuse$' "the refusing zone was not asked and left"
grep -q '^over refuse ' "$out/stdout" || xvfb_fail "the refusing zone was not asked"
start_peer source source "$work/music/one.mp3"
drag "$peer_x" "$peer_y" "$refx" "$refy" "xvfb_screenshot $shots/2-gtk-source-refused.png"
expect_in "$work/source.out" '^failed ' "the GTK source's drag onto the refusing zone did not fail"
grep -q '^action none$' "$work/source.out" || xvfb_fail "the GTK source was not told that the zone refuses"
grep -q '^action copy$' "$work/source.out" && xvfb_fail "the GTK source was told the refusing zone takes it"
grep -q '^drop refuse' "$out/stdout" && xvfb_fail "the refusing zone got a drop"
drag "$peer_x" "$peer_y" "$dropx" "$dropy"
expect_in "$work/source.out" '^action copy$' "the GTK source was not told that the drop zone takes it"
xvfb_expect_line '^drop drop 1$' "the GTK source's file was not dropped"
# The source vanishes while its drag rests over the drop zone.
leaves=$(grep -c '^leave drop$' "$out/stdout" || true)
drag "$peer_x" "$peer_y" "$dropx" "$dropy" "kill -KILL $peer_pid"
for _ in $(seq 50); do (($(grep -c '^leave drop$' "$out/stdout") > leaves)) && break; sleep 0.1; done
(($(grep -c '^leave drop$' "$out/stdout") > leaves)) || xvfb_fail "the drop zone was not left when the source went away"
[[ $(grep -c '^drop drop ' "$out/stdout") == 2 ]] || xvfb_fail "a source that went away dropped something"

# 3. Our item out: onto the file manager's folder view (it copies the file there) and onto the
#    GTK receiver (it gets the file's URI).
drag "$dragx" "$dragy" "$rowx" "$emptyy" "xvfb_screenshot $shots/3-ours-over-file-manager.png"
xvfb_expect_line '^dragged none$' "our drag did not end outside our windows"
for _ in $(seq 50); do [[ -f "$work/music/Our song ♪.mp3" ]] && break; sleep 0.1; done
settle
xvfb_screenshot "$shots/3-copied-by-file-manager.png"
[[ -f "$work/music/Our song ♪.mp3" ]] || { cat "$work/fm.log" >&2; xvfb_fail "the file manager did not copy our file"; }
cmp -s "$work/mine/Our song ♪.mp3" "$work/music/Our song ♪.mp3" || xvfb_fail "the copy differs"
[[ -f "$work/mine/Our song ♪.mp3" ]] || xvfb_fail "our file was moved away"

start_peer target target
drag "$dragx" "$dragy" "$peer_x" "$peer_y" "xvfb_screenshot $shots/3-ours-over-gtk-receiver.png"
expect_in "$work/target.out" '^received file://.*/mine/Our%20song%20%E2%99%AA\.mp3$' "the GTK receiver did not get our file's URI"
xvfb_screenshot "$shots/3-received-by-gtk.png"
[[ $(grep -c '^received ' "$work/target.out") == 1 ]] || xvfb_fail "the GTK receiver got more than one URI"

xdotool mousemove "$dropx" "$dropy" click 1 key Escape
echo "drag and drop with the desktop end to end: passed"
