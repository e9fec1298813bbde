#!/usr/bin/env bash
# Drag and drop with a real file manager (pcmanfm) and the real player under Xvfb, driven with
# xdotool: two songs dragged from the file manager onto a row of the playlist window land right
# after it; a folder dragged onto the main window becomes the list and plays (Autoplay); a row
# dragged with the right button from the playlist into the file manager's folder view is copied
# there as its song file. Captures go to OUTDIR as e2e_drag_<moment>.png.
#
#   drag_files_xvfb.sh PLAYER OUTDIR
set -u
player=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../fixtures/player/player_e2e.sh
source "$here/../fixtures/player/player_e2e.sh"
fm=""
xvfb_on_exit '[[ -n $fm ]] && kill "$fm" 2>/dev/null'

list_window() { xdotool search --name '^Playlist: ' 2>/dev/null | head -n1; }
list_title() { local w; w=$(list_window) && [[ -n $w ]] && xdotool getwindowname "$w"; }
list_holds() { [[ $(list_title) == *"$1"* ]]; }
activate() { xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowfocus "$1" >/dev/null 2>&1; sleep 0.3; }
dialog_open() { [[ -n $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1) ]]; }

# Presses BUTTON at (x1, y1), moves to (x2, y2) in STEPS (12: steps a toolkit follows), and
# lets go.
drag() {  # BUTTON X1 Y1 X2 Y2 [STEPS]
    local button=$1 x1=$2 y1=$3 x2=$4 y2=$5 steps=${6:-12} i
    xdotool mousemove "$x1" "$y1"
    sleep 0.3
    xdotool mousedown "$button"
    sleep 0.2
    for i in $(seq 1 "$steps"); do
        xdotool mousemove $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
        sleep 0.08
    done
    xdotool mousemove "$x2" "$y2"
    sleep 0.5
    xdotool mouseup "$button"
    sleep 0.8
}

mkdir -p "$outdir" "$work/incoming/album" "$XDG_CONFIG_HOME/pcmanfm/default"
cd "$work" || exit 1
make_song one.mp3 60 440 "First Light" && make_song two.mp3 60 550 "Second Wind" || fail "could not make the songs"
make_song x.mp3 60 330 "Xylophone" && make_song y.mp3 60 350 "Yarrow" && make_song a1.mp3 60 660 "Album One" &&
    make_song a2.mp3 60 770 "Album Two" || fail "could not make the songs"
mv songs/x.mp3 songs/y.mp3 incoming/ && mv songs/a1.mp3 songs/a2.mp3 incoming/album/
# The file manager in its list view without toolbar or status bar, at a known size.
cat >"$XDG_CONFIG_HOME/pcmanfm/default/pcmanfm.conf" <<'CONF'
[ui]
win_width=560
win_height=260
maximized=0
view_mode=list
toolbar=
show_statusbar=0
CONF

xvfb_start 1024x768x24 || fail "no X server"
xvfb_start_wm || fail "no window manager"
"$player" songs/one.mp3 songs/two.mp3 >"$work/player.out" 2>&1 &
pid=$!
main=$(xvfb_window_of_pid "$pid") || fail "no main window"
wait_until 30 "the two songs fill the list" list_holds "2 songs in playlist"
activate "$main"
xdotool key l
sleep 0.5
list=$(list_window)
activate "$list"
read -r lx ly _ _ < <(xvfb_window_geometry "$list")
first_row=($((lx + 40)) $((ly + 54)))

pcmanfm --no-desktop "$work/incoming" >"$work/fm.out" 2>&1 &
fm=$!
fmwin=$(xvfb_window_of_pid "$fm") || fail "the file manager shows no window"
xdotool windowmove "$fmwin" 460 0
sleep 0.5
read -r fmx fmy _ _ < <(xvfb_window_geometry "$fmwin")
# The list view's rows right of the places pane: the folder first, then the files.
rowx=$((fmx + 200)) folder_row=$((fmy + 77)) x_row=$((fmy + 105)) y_row=$((fmy + 133))

# 1. Two songs from the file manager onto the first row: they land right after it.
activate "$fmwin"
xdotool mousemove "$rowx" "$x_row" click 1
xdotool mousemove "$rowx" "$y_row" keydown shift click 1 keyup shift
sleep 0.5
drag 1 "$rowx" "$x_row" "${first_row[@]}"
wait_until 30 "the dropped songs join the list" list_holds "4 songs in playlist"
capture_window "$list" "$outdir/e2e_drag_dropped_into_list.png"
activate "$list"
xdotool key ctrl+s
wait_until 20 "the save dialog" dialog_open "Save playlist as:"
box=$(xdotool search --onlyvisible --name "^Save playlist as:$" | head -n1)
xdotool windowfocus --sync "$box" key ctrl+a type --delay 20 "$work/order.mpl"
xdotool windowfocus --sync "$box" key Return
wait_until 20 "the list is saved" test -f "$work/order.mpl"
order=$(tr -d '\r' <"$work/order.mpl" | sed -n 's/^File[0-9]*=//p' | xargs -n1 basename | tr '\n' ' ')
[[ $order == "one.mp3 x.mp3 y.mp3 two.mp3 " ]] || fail "the list's order is $order"

# 2. The folder onto the main window (the list was saved, so nothing is asked): the folder's
#    songs become the list and play.
activate "$fmwin"
read -r mx my _ _ < <(xvfb_window_geometry "$main")
drag 1 "$rowx" "$folder_row" $((mx + 60)) $((my + 30))
wait_until 30 "the folder's songs become the list" list_holds "2 songs in playlist"
wait_until 60 "the folder's first song plays" tone_playing 660
xvfb_screenshot "$outdir/e2e_drag_folder_on_main_window.png"

# 3. The list's first row (album/a1.mp3) dragged with the right button into the file manager's
#    folder view, below its rows (the folder it shows), in one move: the file manager's first
#    answer comes before it has read the dragged list. The song is copied there.
activate "$list"
drag 3 "${first_row[@]}" "$rowx" $((fmy + 200)) 1
wait_until 20 "the dragged row arrives in the folder as its file" test -f "$work/incoming/a1.mp3"
xvfb_screenshot "$outdir/e2e_drag_row_into_file_manager.png"
cmp -s "$work/incoming/a1.mp3" "$work/incoming/album/a1.mp3" || fail "the song was not copied whole, or not copied"

timeout 60 "$player" -close >>"$work/player.out" 2>&1 || fail "the hand-over of -close failed"
player_ended_cleanly "after -close"
echo "PASS: songs dragged from the file manager land after the row, a folder dropped on the main window plays," \
    "a row dragged into the file manager arrives there as its file"
