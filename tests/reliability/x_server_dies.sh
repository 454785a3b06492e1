# The X server goes away while the file chooser is open: Xlib ends the game
# through exit(), with no unwinding, and the chooser (one deaf to SIGTERM)
# must end with it rather than be left behind. Starts an X server of its own,
# to end it.
# shellcheck source=../desktop/e2e/lib.sh
. "$(dirname "$0")/../desktop/e2e/lib.sh"
: "${HANG_STANDIN:?the folder of the hanging stand-in zenity}"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
mkdir -p "$work/home/.config"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" FAULT_PID="$work/chooser.pid"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb_pid=$!
stop_all() {
    kill "$xvfb_pid" 2>/dev/null || true
    if [ -s "$FAULT_PID" ]; then kill -KILL "$(cat "$FAULT_PID")" 2>/dev/null || true; fi
    cleanup
}
trap stop_all EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "the X server did not start: $(cat "$work/xvfb.txt")"
export DISPLAY=":$(cat "$work/display")"

SCENE_PATH="$HANG_STANDIN:$PATH" start_scene
click_stage 140 200
for _ in $(seq 600); do [ -s "$FAULT_PID" ] && break; sleep 0.05; done
chooser=$(cat "$FAULT_PID" 2>/dev/null || true)
[ -n "$chooser" ] || fail "the chooser never started"
kill -0 "$chooser" || fail "the chooser ended by itself"

kill -TERM "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
for _ in $(seq 600); do kill -0 "$scene_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$scene_pid" 2>/dev/null && fail "the scene outlived its X server"
wait "$scene_pid" 2>/dev/null || true
scene_pid=""
kill -0 "$chooser" 2>/dev/null && fail "the file chooser $chooser outlived the game"
echo "the chooser ended with the game"
