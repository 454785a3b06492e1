# The window shows the drawn stage, letterboxed when the window's shape differs,
# and the program ends with 0 on SIGTERM.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

start_scene
sleep 1.7
shot
expect_colour 600 560 "#8ecae6" "the backdrop"
expect_colour 140 80 "#fb8500" "Play_btn"
expect_colour 140 440 "#6d6875" "Quit_btn"
expect_colour 460 300 "#e63946" "Piece_mc"
expect_colour 860 300 "#ffb703" "Target_mc"
expect_colour 450 90 "#90be6d" "Spinner_mc, first frame"

xdotool windowmove --sync "$window" 0 0
for size in "1024 800" "600 600" "1260 600"; do
    # shellcheck disable=SC2086
    xdotool windowsize --sync "$window" $size
    sleep 0.5
    window_geometry
    [ "$ww $wh" = "$size" ] || fail "the window is ${ww}x$wh, asked for $size"
    shot
    expect_colour 600 560 "#8ecae6" "the backdrop in a ${size/ /x} window"
    expect_colour 860 300 "#ffb703" "Target_mc in a ${size/ /x} window"
    expect_colour 5 5 "#8ecae6" "the stage's top-left corner in a ${size/ /x} window"
    case "$size" in
        "1260 600") expect_colour -60 300 "#000000" "the left bar"; expect_colour 1080 300 "#000000" "the right bar" ;;
        *) expect_colour 512 -40 "#000000" "the top bar"; expect_colour 512 640 "#000000" "the bottom bar" ;;
    esac
done
stop_scene
