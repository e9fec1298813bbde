#!/usr/bin/env bash
# End to end on a real X server: a frame with every decoration, its popup menu, an
# accelerator and a message box in real windows, driven with xdotool. Checks the program's
# report, the X windows' geometry and the screen's pixels.
# Usage: decorations_e2e.sh [--wm] DEMO [SCREENSHOT_DIR]
#   --wm   under a desktop window manager: minimizing gives a real minimized (iconic) window,
#          and the window manager restores it
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../fixtures/xvfb/xvfb.sh"
wm=false
if [[ ${1:-} == --wm ]]; then
    wm=true
    shift
fi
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
# The program's windows that are shown, one id a line.
shown_windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
# Waits until the program shows COUNT windows.
expect_windows() {   # expect_windows COUNT WHAT
    local tries=100
    until [[ $(shown_windows | wc -l) -eq $1 ]]; do
        ((--tries > 0)) || fail "$2 (windows shown: $(shown_windows | wc -l))"
        sleep 0.05
    done
}
pixel() { xvfb_pixel "$1" "$2" "$3"; }

xvfb_start 1024x768x24
if $wm; then xvfb_start_wm || fail "no window manager"; fi
PM_BACKEND=sdl "$demo" >"$out/stdout" 2>"$out/stderr" &
pid=$!
xvfb_on_exit "kill $pid 2>/dev/null || true"
expect_line '^ready 100 300 420 260$' "the demo did not start"
frame=$(xvfb_window_of_pid "$pid") || fail "no window"
# X counts from the top: the frame's top is at 768 - 300 - 260.
[[ $(xvfb_window_geometry "$frame") == "100 208 420 260" ]] || fail "frame at $(xvfb_window_geometry "$frame")"
sleep 0.3
xvfb_screenshot "$shots/frame.png"
[[ $(pixel "$shots/frame.png" 400 222) == 3A5F8F ]] || fail "the title bar is not in the active colour"

if $wm; then
    # The window manager names the frame by its title and shows its icon (icon1.png, 32x32).
    xprop -id "$frame" _NET_WM_NAME | grep -qF '"Playlist: \"Playlist.mpl\" - empty playlist"' ||
        fail "the frame's title is not the window's name: $(xprop -id "$frame" _NET_WM_NAME)"
    [[ $(xprop -id "$frame" -notype 32c _NET_WM_ICON | cut -d, -f1-2) == "_NET_WM_ICON = 32, 32" ]] ||
        fail "the frame has no 32x32 icon"

    # A popup menu is no window of the window manager's: no frame around it, and the program's
    # frame keeps the keyboard and its active title bar while the menu is open.
    xdotool mousemove 300 300 click 3
    expect_windows 2 "no menu window"
    menu=$(shown_windows | grep -vx "$frame" | head -n1)
    xwininfo -stats -tree -id "$menu" | grep -q 'Override Redirect State: yes' || fail "the menu is an ordinary window"
    xwininfo -stats -tree -id "$menu" | grep -q '(the root window)' || fail "the window manager framed the menu"
    sleep 0.3
    [[ $(xdotool getwindowfocus) == "$frame" ]] || fail "the menu took the keyboard"
    xvfb_screenshot "$shots/menu_wm.png"
    [[ $(pixel "$shots/menu_wm.png" 400 222) == 3A5F8F ]] || fail "the frame went inactive while its menu is open"
    grep -q '^activate 0$' "$out/stdout" && fail "the client was told its frame went inactive for the menu"
    xdotool key Escape
    expect_line '^menuend ' "Escape did not close the menu"
    expect_windows 1 "the menu did not close"

    # A window the frame owns stays above it when the user brings the frame to the front.
    xdotool key o
    expect_line '^owned$' "the owned window did not open"
    expect_windows 2 "the owned window is not shown"
    owned=$(shown_windows | grep -vx "$frame" | head -n1)
    xprop -id "$owned" WM_TRANSIENT_FOR | grep -q "window id # $(printf '0x%x' "$frame")" ||
        fail "the owned window does not belong to the frame: $(xprop -id "$owned" WM_TRANSIENT_FOR)"
    xdotool windowactivate --sync "$frame" 2>/dev/null
    sleep 0.3
    xvfb_screenshot "$shots/owned_wm.png"
    [[ $(pixel "$shots/owned_wm.png" 450 400) == 5A7A30 ]] || fail "the owned window went behind its owner"
    xdotool key x
    expect_line '^owned closed$' "the owned window did not close"
    expect_windows 1 "the owned window is still shown"

    # The minimize button: the window manager shows the window as minimized (iconic)...
    wait_for_more() {   # wait_for_more REGEX COUNT WHAT: until more than COUNT lines match
        local tries=100
        until (($(grep -c "$1" "$out/stdout") > $2)); do
            ((--tries > 0)) || fail "$3"
            sleep 0.05
        done
    }
    inactive=$(grep -c '^activate 0$' "$out/stdout")
    active=$(grep -c '^activate 1$' "$out/stdout")
    xdotool mousemove 474 222 click 1
    expect_windows 0 "the frame is still shown after minimize"
    xprop -id "$frame" WM_STATE | grep -q 'window state: Iconic' || fail "the frame is not iconic"
    wait_for_more '^activate 0$' "$inactive" "the client was not told that its frame went inactive"
    # ... and restores it, which the layer hears of.
    xdotool windowactivate --sync "$frame" 2>/dev/null
    expect_windows 1 "the window manager did not restore the frame"
    wait_for_more '^activate 1$' "$active" "the client was not told that its frame is active again"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo "decorations end to end under a window manager: passed (screenshots in $shots)"
    exit 0
fi

# Dragging the title bar moves the real window.
xdotool mousemove 300 222 mousedown 1 mousemove 320 240 mousemove 350 262 mouseup 1
sleep 0.3
[[ $(xvfb_window_geometry "$frame") == "150 248 420 260" ]] || fail "title drag left the frame at $(xvfb_window_geometry "$frame")"

# Dragging the right border sizes it; the client hears the new size.
xdotool mousemove 568 378 mousedown 1 mousemove 590 378 mousemove 628 378 mouseup 1
expect_line '^size 472 232$' "the client did not get its new size"
[[ $(xvfb_window_geometry "$frame") == "150 248 480 260" ]] || fail "border drag left the frame at $(xvfb_window_geometry "$frame")"

# Button 2 near the client's right edge: the menu is a window of its own, reaching past the frame.
xdotool mousemove 600 300 click 3
expect_windows 2 "no menu window"
menu=$(shown_windows | grep -vx "$frame" | head -n1)
read -r mx my mw mh < <(xvfb_window_geometry "$menu")
((mx + mw > 630)) || fail "the menu does not reach past the frame ($mx+$mw)"
sleep 0.2
xvfb_screenshot "$shots/menu.png"
# Keys: down to "Time display", into its submenu, down to "Remaining", Enter.
xdotool key Down Down Right
expect_windows 3 "the submenu did not open"
xdotool key Down Return
expect_line '^command 342 2$' "the submenu item did not reach the client as a menu command"
expect_line '^checked 0 1$' "the check marks did not follow"
expect_line '^menuend 32773$' "no WM_MENUEND for the menu"
expect_windows 1 "the menus did not close"

# The pointer: open again and click "Random order" (the fifth row below the top-left corner).
xdotool mousemove 600 300 click 3
expect_windows 2 "no menu window the second time"
xdotool mousemove 640 388 click 1
expect_line '^command 209 2$' "a click on an item did not choose it"

# An accelerator of the frame: "p" becomes command 200 from the accelerator table.
xdotool mousemove 400 400 key p
expect_line '^command 200 3$' "the accelerator did not give its command"

# A message box: modal, centred, answered with the keyboard.
xdotool key m
expect_windows 2 "no message box"
box=$(shown_windows | grep -vx "$frame" | head -n1)
read -r bx by bw bh < <(xvfb_window_geometry "$box")
((bx + bw / 2 >= 510 && bx + bw / 2 <= 514)) || fail "the box is not centred ($bx $bw)"
sleep 0.2
xvfb_screenshot "$shots/msgbox.png"
[[ $(pixel "$shots/msgbox.png" 400 262) == B8B8B8 ]] || fail "the owner's title bar is not inactive while the box is up"
xdotool key Tab Return
expect_line '^msgbox 7$' "Tab and Enter did not answer No"
expect_windows 1 "the message box did not close"

# Close from the system menu: click the icon, then "Close" (the last row).
xdotool mousemove 164 262 click 1
expect_windows 2 "the system menu did not open"
sysmenu=$(shown_windows | grep -vx "$frame" | head -n1)
read -r sx sy sw sh < <(xvfb_window_geometry "$sysmenu")
xdotool mousemove $((sx + 30)) $((sy + sh - 14)) click 1
expect_line '^close$' "Close in the system menu did not reach the client"
for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after its client closed"
wait "$pid" || fail "the demo exited with status $?"
echo "decorations end to end: passed (screenshots in $shots)"
