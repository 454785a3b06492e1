# Clicks, a drag and drop, and keys reach the runtime with the right objects.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# A click, a drop on the target (drawn where it lands), then Search, Menu and
# Back; Back's default action ends the program.
start_scene
click_stage 140 80
drag_stage 460 300 860 300
wait_for_line "click Piece_mc"
shot
expect_colour 860 300 "#e63946" "the piece where it was dropped"
expect_colour 460 300 "#8ecae6" "the backdrop where the piece was"
press_key F3
press_key Menu
press_key Escape
expect_exit 0
expect_trace "press Play_btn" "release Play_btn" "click Play_btn" \
    "press Piece_mc" "release Piece_mc" "dropped Piece_mc on Target_mc" "click Piece_mc" \
    "key Search" "key Menu" "key Back"

# Back cancelled keeps it running; a release outside the window ends a drag;
# clicks land right in a resized window; the game's own quit ends it.
start_scene --keep-back
press_key Escape
press_key XF86Back
press_key XF86Search
wait_for_line "key Search"
sleep 0.3
kill -0 "$scene_pid" 2>/dev/null || fail "a cancelled Back ended the program"
# shellcheck disable=SC2046
xdotool mousemove --sync $(screen_point 460 300) mousedown 1
# shellcheck disable=SC2046
xdotool mousemove --sync $(screen_point 380 250)
# shellcheck disable=SC2046
xdotool mousemove --sync $(screen_point 300 200)
sleep 0.3
shot
expect_colour 300 200 "#e63946" "the piece under the pointer during the drag"
expect_colour 460 300 "#8ecae6" "the backdrop where the piece was, during the drag"
xdotool mousemove --sync 2 2
sleep 0.1
xdotool mouseup 1
wait_for_line "click Piece_mc"
xdotool windowsize --sync "$window" 800 800
sleep 0.5
window_geometry
click_stage 140 80
click_stage 140 440
expect_exit 0
expect_trace "key Back" "key Back" "key Search" "press Piece_mc" "release Piece_mc" "dropped Piece_mc away" "click Piece_mc" \
    "press Play_btn" "release Play_btn" "click Play_btn" \
    "press Quit_btn" "release Quit_btn" "click Quit_btn" "quitting"
