# The game ends while the file chooser is open, in a way that runs no
# destructor: ENDING is x-server (the X server goes away and Xlib ends the game
# through exit()), or a signal the game dies of (abort, hangup). The chooser, one
# deaf to SIGTERM, must end with it rather than be left behind. Starts an X
# server of its own, so that it can end it.
# shellcheck source=../desktop/e2e/lib.sh
. "$(dirname "$0")/../desktop/e2e/lib.sh"
: "${HANG_STANDIN:?the folder of the hanging stand-in zenity}" "${ENDING:?how the game ends}"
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

case $ENDING in
    x-server) kill -TERM "$xvfb_pid"; wait "$xvfb_pid" 2>/dev/null || true ;;
    abort) kill -ABRT "$scene_pid" ;;
    hangup) kill -HUP "$scene_pid" ;;
    *) fail "no such ending: $ENDING" ;;
esac
for _ in $(seq 600); do kill -0 "$scene_pid" 2>/dev/null || break; sleep 0.05; done
kill -0 "$scene_pid" 2>/dev/null && fail "the scene outlived its ending ($ENDING)"
wait "$scene_pid" 2>/dev/null || true
scene_pid=""
# Killed but not yet reaped by whoever inherited it counts as ended.
running() { [ -r "/proc/$1/status" ] && ! grep -q '^State:[[:space:]]*Z' "/proc/$1/status" 2>/dev/null; }
for _ in $(seq 40); do running "$chooser" || break; sleep 0.05; done
running "$chooser" && fail "the file chooser $chooser outlived the game"
echo "the chooser ended with the game ($ENDING)"
