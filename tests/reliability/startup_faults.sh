#!/usr/bin/env bash
# The real program on SDL's dummy video driver (no X server needed): a broken
# copy of the assets in CAKE_ASSETS stops it with a message naming the broken
# file and exit code 1, never a crash; without a display it says so and exits 1.
#
# Needs GAME (the program), MAKE_BROKEN (make_broken_assets), ASSETS (the game's assets).
set -euo pipefail
: "${GAME:?the game program}" "${MAKE_BROKEN:?the make_broken_assets program}" "${ASSETS:?the game assets}"
# Long enough for the logo intro (4 s) under the sanitizers.
patience=${PATIENCE:-30}

work=$(mktemp -d)
game_pid=""
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
complain() {
    echo "FAIL ($1): $2" >&2
    for f in out err; do [ -s "$work/$f.txt" ] && { echo "--- game std$f:" >&2; tail -20 "$work/$f.txt" >&2; }; done
    failures=$((failures + 1))
}

# Runs the game in the given environment and waits for it to end by itself; sets rc.
run_game() {
    env "$@" "$GAME" >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
    local i
    for i in $(seq $((patience * 10))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid"
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
        rc=running
        return
    fi
    rc=0
    wait "$game_pid" || rc=$?
    game_pid=""
}

crashed() { grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer|terminate called|Segmentation|core dumped' "$work/err.txt"; }

faults=(library-missing library-empty library-truncated library-unknown-symbol library-missing-class
        svg-missing svg-truncated-head svg-not-svg svg-truncated-body music-missing music-not-music music-truncated)
for fault in "${faults[@]}"; do
    broken=$("$MAKE_BROKEN" "$ASSETS" "$work/$fault" "$fault") || { complain "$fault" "the broken copy could not be made"; continue; }
    run_game CAKE_ASSETS="$work/$fault" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    if [ "$rc" = running ]; then
        complain "$fault" "the game still ran after ${patience}s: the broken $broken did not stop it"
    elif [ "$rc" -ne 1 ]; then
        complain "$fault" "the exit code was $rc, expected 1"
    elif crashed; then
        complain "$fault" "the game crashed instead of stopping"
    elif ! grep -qF -- "$broken" "$work/err.txt"; then
        complain "$fault" "the message does not name $broken"
    else
        echo "ok: $fault stops the game: $(head -1 "$work/err.txt")"
    fi
    rm -rf "${work:?}/$fault"
done

# No display, with SDL left to pick its driver: a message naming the cause,
# exit code 1, and the game never starts.
run_game -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy
if [ "$rc" = running ] || [ "$rc" -ne 1 ]; then
    complain no-display "the exit code was $rc, expected 1"
elif crashed || ! grep -qF "cannot open a window: no display (DISPLAY is not set)" "$work/err.txt"; then
    complain no-display "no clear message about the missing display"
elif [ -s "$work/out.txt" ]; then
    complain no-display "the game started without a window"
else
    echo "ok: no display: $(grep -F "cannot open a window" "$work/err.txt")"
fi

[ "$failures" -eq 0 ] || { echo "$failures start-up fault checks failed" >&2; exit 1; }
echo "every start-up fault stopped the game with a message naming its cause"
