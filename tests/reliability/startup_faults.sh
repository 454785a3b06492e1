#!/usr/bin/env bash
# The real program on SDL's dummy video driver (no X server needed): a broken
# copy of the assets in CAKE_ASSETS (every fault make_broken_assets knows)
# stops it within 10 s with one message naming the broken file and exit code
# 1, never a crash, its peak memory under 1 GiB; without a display it says so
# and exits 1.
#
# Needs GAME (the program), MAKE_BROKEN (make_broken_assets), ASSETS (the game's assets).
set -euo pipefail
: "${GAME:?the game program}" "${MAKE_BROKEN:?the make_broken_assets program}" "${ASSETS:?the game assets}"
patience=10
# Peak resident memory, in KiB: the sanitized build's address space is huge by design, its RSS is not.
memory_limit=$((1024 * 1024))

work=$(mktemp -d)
game_pid=""  # GNU time, whose one child is the game
# The game itself: time's child (env execs it).
game_child() { cat /proc/"$game_pid"/task/*/children 2>/dev/null || true; }
kill_game() {
    local child
    for child in $(game_child); do kill -KILL "$child" 2>/dev/null || true; done
    kill -KILL "$game_pid" 2>/dev/null || true
}
cleanup() {
    if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill_game; fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
complain() {
    echo "FAIL ($1): $2" >&2
    for f in out err; do [ -s "$work/$f.txt" ] && { echo "--- game std$f:" >&2; tail -20 "$work/$f.txt" >&2; }; done
    failures=$((failures + 1))
}

# Runs the game in the given environment and waits for it to end by itself; sets
# rc, and peak to the game's peak resident memory in KiB (GNU time reports the
# peak of the program it waited for, here the game itself).
run_game() {
    rm -f "$work/peak.txt"
    /usr/bin/time -f %M -o "$work/peak.txt" env "$@" "$GAME" >"$work/out.txt" 2>"$work/err.txt" &
    game_pid=$!
    local i child rss
    for i in $(seq $((patience * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        # A guard for the shared machine, not the measure: a game far past the limit is stopped at once.
        for child in $(game_child); do
            rss=$(awk '/^VmRSS:/ { print $2 }' /proc/"$child"/status 2>/dev/null || true)
            if [ -n "$rss" ] && [ "$rss" -ge $((2 * memory_limit)) ]; then
                kill_game
                wait "$game_pid" 2>/dev/null || true
                game_pid=""
                rc=running peak=$rss
                return
            fi
        done
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        kill_game
        wait "$game_pid" 2>/dev/null || true
        game_pid=""
        rc=running peak=unknown
        return
    fi
    rc=0
    wait "$game_pid" || rc=$?
    game_pid=""
    peak=$(tail -1 "$work/peak.txt")
}

crashed() { grep -qE 'AddressSanitizer|runtime error:|LeakSanitizer|terminate called|Segmentation|core dumped' "$work/err.txt"; }

mapfile -t faults < <("$MAKE_BROKEN" --list)
[ "${#faults[@]}" -gt 0 ] || { echo "make_broken_assets lists no faults" >&2; exit 1; }
for fault in "${faults[@]}"; do
    broken=$("$MAKE_BROKEN" "$ASSETS" "$work/$fault" "$fault") || { complain "$fault" "the broken copy could not be made"; continue; }
    run_game CAKE_ASSETS="$work/$fault" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
    if [ "$rc" = running ]; then
        complain "$fault" "the game was stopped after at most ${patience}s at ${peak} KiB: the broken $broken did not stop it"
    elif [ "$rc" -ne 1 ]; then
        complain "$fault" "the exit code was $rc, expected 1"
    elif crashed; then
        complain "$fault" "the game crashed instead of stopping"
    elif ! grep -qF -- "$broken" "$work/err.txt"; then
        complain "$fault" "the message does not name $broken"
    elif [ "$(grep -c . "$work/err.txt")" -ne 1 ]; then
        complain "$fault" "the game said more than one thing"
    elif ! [[ "$peak" =~ ^[0-9]+$ ]] || [ "$peak" -ge "$memory_limit" ]; then
        complain "$fault" "the game's peak memory was ${peak} KiB, over 1 GiB"
    else
        echo "ok: $fault stops the game (peak ${peak} KiB): $(head -c 300 "$work/err.txt")"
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
