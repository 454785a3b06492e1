# Shared steps of the end-to-end scripts that run the game itself: a work
# folder, the game ended and the folder removed on exit, and a failure that
# shows the end of what the game printed.
work=$(mktemp -d)
game_pid=""
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in out err; do [ -s "$work/$f.txt" ] && { echo "--- game std$f:" >&2; tail -40 "$work/$f.txt" >&2; }; done
    exit 1
}
