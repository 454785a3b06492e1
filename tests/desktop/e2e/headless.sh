# Runs without an X server: start-up failures, and sound with and without an
# audio device on SDL's dummy video driver.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
: "${ASSETS:?the scene assets}" "${BROKEN_ASSETS:?a broken asset folder}" "${DRAW_BROKEN_ASSETS:?art that cannot be drawn}"

# No display, with SDL left to pick its driver (it would fall back on one that
# shows nothing): one line naming the cause, and exit code 1. With and without
# a runtime folder, where libwayland would look for a compositor.
absent=$(display_nobody_serves)
mkdir "$work/runtime"
for display in unset "$absent"; do
    if [ "$display" = unset ]; then
        cause="no display (DISPLAY is not set)" settings=(-u DISPLAY -u XDG_RUNTIME_DIR)
    else
        cause="no display (DISPLAY=$display names no X server" settings=(DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime")
    fi
    rc=0
    timeout 30 env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "${settings[@]}" "$SCENE" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
    [ "$rc" -eq 1 ] || fail "with DISPLAY $display the exit code was $rc"
    [ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -qF "cannot open a window: $cause" "$work/err.txt" ||
        fail "with DISPLAY $display standard error is not the one line '$cause...'"
    ! grep -q "scene ready" "$work/out.txt" || fail "with DISPLAY $display the scene started without a window"
done

# A broken asset: the loader's message naming the file, exit code 1.
rc=0
SDL_VIDEODRIVER=dummy "$SCENE" --assets "$BROKEN_ASSETS" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 1 ] || fail "with a broken asset the exit code was $rc"
grep -q "not-there.svg" "$work/err.txt" || fail "the message does not name the missing file"

# Art that loads but cannot be drawn: the message, exit code 1, no crash.
rc=0
SDL_VIDEODRIVER=dummy "$SCENE" --show-only --assets "$DRAW_BROKEN_ASSETS" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 1 ] || fail "with art that cannot be drawn the exit code was $rc"
grep -q "cut-short.svg" "$work/err.txt" || fail "the message does not name the art file"

# Music with a silent working device, and with no device at all.
export SDL_VIDEODRIVER=dummy
for driver in dummy no-such-audio-driver; do
    SDL_AUDIODRIVER=$driver start_headless --music
    wait_for_line "music playing"
    sleep 0.5
    kill -0 "$scene_pid" 2>/dev/null || fail "the game ended while playing music ($driver)"
    stop_scene
    said=$(grep -c "No audio device" "$work/err.txt" || true)
    case $driver in
        dummy) [ "$said" -eq 0 ] || fail "the dummy device was reported missing" ;;
        *) [ "$said" -eq 1 ] || fail "'No audio device' said $said times, expected once" ;;
    esac
done
