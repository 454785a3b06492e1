# Shared steps of the end-to-end tests: start the test scene in the X server
# that xvfb-run made, find its window, drive it with xdotool, read its trace.
# Needs SCENE (the test-scene program) and PROBE (the PNG pixel reader).
set -euo pipefail
: "${SCENE:?the test-scene program}" "${PROBE:?the PNG probe program}"

work=$(mktemp -d)
scene_pid=""
cleanup() {
    if [ -n "$scene_pid" ] && kill -0 "$scene_pid" 2>/dev/null; then kill -KILL "$scene_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in out err; do [ -f "$work/$f.txt" ] && { echo "--- scene std$f:" >&2; cat "$work/$f.txt" >&2; }; done
    exit 1
}

# Waits for a whole line in the scene's standard output: up to 30 s, since a
# sanitized build on a machine busy with other tests can take many seconds to start.
wait_for_line() {
    local i
    for i in $(seq 600); do
        grep -qxF -- "$1" "$work/out.txt" 2>/dev/null && return 0
        kill -0 "$scene_pid" 2>/dev/null || fail "the scene ended before printing '$1'"
        sleep 0.05
    done
    fail "no line '$1' from the scene"
}

# An X display name (":N") that no server listens on.
display_nobody_serves() {
    local n=64000
    while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    echo ":$n"
}

# Reads the window's place and size into wx, wy, ww, wh.
window_geometry() {
    # shellcheck disable=SC2034  # set by the eval, not all used
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$window")"
    wx=$X wy=$Y ww=$WIDTH wh=$HEIGHT
}

# Starts the scene with these arguments (and SCENE_PATH as its PATH, if set)
# and waits until it is shown.
start_headless() {
    : >"$work/out.txt"
    PATH="${SCENE_PATH:-$PATH}" "$SCENE" "$@" >"$work/out.txt" 2>"$work/err.txt" &
    scene_pid=$!
    wait_for_line "activate"
}

# The same in the X server, and finds its window.
start_scene() {
    start_headless "$@"
    window=$(xdotool search --sync --onlyvisible --name '^Desktop Test Scene$' | head -1)
    [ -n "$window" ] || fail "no window"
    window_geometry
    sleep 0.3  # the first frame
}

# Screen coordinates of a stage point, through the letterbox of the window now.
screen_point() {
    awk -v x="$1" -v y="$2" -v W="$ww" -v H="$wh" -v X="$wx" -v Y="$wy" 'BEGIN {
        s = W / 1024; if (H / 600 < s) s = H / 600
        w = int(1024 * s + 0.5); h = int(600 * s + 0.5)
        printf "%d %d\n", X + int((W - w) / 2) + x * s, Y + int((H - h) / 2) + y * s }'
}

click_stage() {
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(screen_point "$1" "$2")
    xdotool mousedown 1
    sleep 0.05
    xdotool mouseup 1
    sleep 0.05
}

# Press at one stage point, move there in steps, release.
drag_stage() {
    local i x y
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(screen_point "$1" "$2")
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        x=$(awk -v a="$1" -v b="$3" -v i=$i 'BEGIN { print a + (b - a) * i / 8 }')
        y=$(awk -v a="$2" -v b="$4" -v i=$i 'BEGIN { print a + (b - a) * i / 8 }')
        # shellcheck disable=SC2046
        xdotool mousemove --sync $(screen_point "$x" "$y")
        sleep 0.02
    done
    xdotool mouseup 1
    sleep 0.05
}

press_key() {
    xdotool key "$1"
    sleep 0.05
}

# The colour (#rrggbb) of the screen at a stage point, from a fresh screenshot.
shot() { import -window root "$work/shot.png"; }
colour_at() {
    local p
    p=$(screen_point "$1" "$2")
    "$PROBE" "$work/shot.png" "${p% *},${p#* }"
}
expect_colour() {
    local got
    got=$(colour_at "$1" "$2")
    [ "$got" = "$3" ] || fail "at stage point ($1, $2) the screen shows $got, expected $3 ($4)"
}

# Ends the scene with SIGTERM and checks it exits with 0.
stop_scene() {
    kill -TERM "$scene_pid"
    expect_exit 0
}

# Waits for the scene to end by itself and checks its exit code.
expect_exit() {
    local rc=0 i
    for i in $(seq 600); do kill -0 "$scene_pid" 2>/dev/null || break; sleep 0.05; done
    wait "$scene_pid" || rc=$?
    scene_pid=""
    [ "$rc" -eq "$1" ] || fail "the scene exited with $rc, expected $1"
}

# The scene's trace so far, without the lines every run prints.
trace_lines() { grep -vxE 'scene ready|activate|redraws: [0-9]+' "$work/out.txt" || true; }

expect_trace() {
    local expected
    expected=$(printf '%s\n' "$@")
    [ "$(trace_lines)" = "$expected" ] || fail "trace was:
$(trace_lines)
expected:
$expected"
}
