# F11 and Alt+Enter switch the window to the whole screen, with the stage
# letterboxed, and back to its place and size; the game never sees those keys.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# Full screen is the window manager's to grant, as on any desktop.
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "the window manager did not start"

screen=$(xdotool getdisplaygeometry)
start_scene
xdotool windowmove --sync "$window" 40 30
sleep 0.3
window_geometry
before="$wx $wy $ww $wh"

# Waits up to 10 s for the window's geometry to be "x y width height".
expect_geometry() {
    local i
    for i in $(seq 100); do
        window_geometry
        [ "$wx $wy $ww $wh" = "$1" ] && { sleep 0.5; return 0; }
        sleep 0.1
    done
    fail "the window is at $wx,$wy sized ${ww}x$wh, expected $1 ($2)"
}

for toggle in F11 alt+Return; do
    press_key "$toggle"
    expect_geometry "0 0 $screen" "full screen after $toggle"
    shot
    expect_colour 600 560 "#8ecae6" "the backdrop full screen"
    expect_colour 860 300 "#ffb703" "Target_mc full screen"
    expect_colour 5 5 "#8ecae6" "the stage's top-left corner full screen"
    expect_colour 1019 595 "#8ecae6" "the stage's bottom-right corner full screen"
    expect_colour 512 -20 "#000000" "the top bar"
    expect_colour 512 620 "#000000" "the bottom bar"
    click_stage 140 80
    press_key "$toggle"
    expect_geometry "$before" "back in its window after $toggle"
    shot
    expect_colour 860 300 "#ffb703" "Target_mc back in the window"
done
press_key F3
press_key Menu
press_key Escape
expect_exit 0
expect_trace "press Play_btn" "release Play_btn" "click Play_btn" "press Play_btn" "release Play_btn" "click Play_btn" \
    "key Search" "key Menu" "key Back"
