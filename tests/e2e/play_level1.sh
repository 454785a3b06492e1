#!/usr/bin/env bash
# The real game in the X server that xvfb-run made, played as a person would
# with xdotool: title, help, level selection, level 1 to its end step with real
# drags, the picture saved through a stand-in zenity, Escape, and Yes.
# Each check waits until the window shows what the headless plan drew.
#
# Needs GAME (the program), PLANNER (e2e_plan), STANDINS (the stand-in zenity);
# AUDIO is the SDL audio driver (dummy unless given); ARTIFACTS, if set, keeps
# the shots of a failed check there.
set -euo pipefail
: "${GAME:?the game program}" "${PLANNER:?the e2e_plan program}" "${STANDINS:?the stand-in programs}"
AUDIO=${AUDIO:-dummy}
# Differing pixels a check tolerates (of 614,400), and how long it waits.
tolerance=${TOLERANCE:-1500}
patience=${PATIENCE:-30}

. "$(dirname "$0")/game_lib.sh"

"$PLANNER" "$work/plan" >/dev/null || fail "the headless plan could not be made"

mkdir -p "$work/home/Pictures" "$work/home/.config" "$work/chosen"
echo 'XDG_PICTURES_DIR="$HOME/Pictures"' >"$work/home/.config/user-dirs.dirs"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export E2E_CHOICE="$work/chosen/my cake.png" E2E_ZENITY_ARGS="$work/zenity-args"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER="$AUDIO"
# zenity is the chooser everywhere but on KDE desktops.
unset XDG_CURRENT_DESKTOP

# The pointer starts away from the window, so no button shows its hover look.
xdotool mousemove 0 0
PATH="$STANDINS:$PATH" "$GAME" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!

window=""
for _ in $(seq $((patience * 10))); do
    window=$(xdotool search --onlyvisible --name '^Cake Decorating$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing its window"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled 'Cake Decorating'"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The plan is in stage units; the game opens its window at the stage's own size.
[ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 600 ] || fail "the window is ${WIDTH}x${HEIGHT}, not the stage's 1024x600"
wx=$X wy=$Y

# Stage point -> screen point: the stage fills the window one pixel to one unit.
at() { echo $((wx + $1)) $((wy + $2)); }

window_shot() { import -window root -crop "1024x600+$wx+$wy" +repage "$1"; }

# Waits until the window matches the reference within the tolerance.
expect_shot() {
    local reference="$work/plan/$1" differing="" deadline=$((SECONDS + patience))
    while :; do
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before showing $1"
        window_shot "$work/shot.png"
        differing=$(compare -metric AE -fuzz 6% "$reference" "$work/shot.png" null: 2>&1 || true)
        differing=${differing%% *}
        if [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le "$tolerance" ]; then return 0; fi
        [ $SECONDS -lt $deadline ] || break
        sleep 0.25
    done
    if [ -n "${ARTIFACTS:-}" ]; then
        mkdir -p "$ARTIFACTS"
        cp "$work/shot.png" "$ARTIFACTS/seen-$1"
        cp "$reference" "$ARTIFACTS/expected-$1"
    fi
    fail "after ${patience}s the window still differs from $1 in $differing pixels (tolerance $tolerance)"
}

click() {
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(at "$1" "$2")
    xdotool mousedown 1
    sleep 0.05
    xdotool mouseup 1
    sleep 0.1
}

# Press, move there in the plan's eight steps, release.
drag() {
    local i
    # shellcheck disable=SC2046
    xdotool mousemove --sync $(at "$1" "$2")
    xdotool mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        # shellcheck disable=SC2046
        xdotool mousemove --sync $(at $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8)))
        sleep 0.02
    done
    xdotool mouseup 1
    sleep 0.1
}

# The saved file: on disk under the chosen name, the planned size, opaque,
# the same pixels as the headless save, and the proposed name offered.
expect_picture() {
    local width=$1 height=$2 reference="$work/plan/$3" proposed=$4 saved="$E2E_CHOICE" i
    for i in $(seq $((patience * 10))); do [ -s "$saved" ] && break; sleep 0.1; done
    [ -s "$saved" ] || fail "no picture at $saved"
    local got
    got=$(identify -format '%m %w %h %[opaque]' "$saved") || fail "the saved picture cannot be read"
    [ "${got,,}" = "png $width $height true" ] || fail "the saved picture is '$got', expected 'PNG $width $height true'"
    local differing
    differing=$(compare -metric AE "$reference" "$saved" null: 2>&1 || true)
    [ "${differing%% *}" = "0" ] || fail "the saved picture differs from the headless one in $differing pixels"
    grep -qxF -- "--filename=$HOME/Pictures/$proposed" "$E2E_ZENITY_ARGS" ||
        fail "zenity was asked: $(tr '\n' ' ' <"$E2E_ZENITY_ARGS")"
    [ "$(ls -A "$work/chosen")" = "$(basename "$saved")" ] || fail "left beside the picture: $(ls -A "$work/chosen")"
}

expect_exit() {
    local rc=0 i
    for i in $(seq $((patience * 10))); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$game_pid" 2>/dev/null && fail "the game is still running after Yes_btn"
    wait "$game_pid" || rc=$?
    game_pid=""
    [ "$rc" -eq "$1" ] || fail "the game exited with $rc, expected $1"
}

while read -r action a b c d rest; do
    case $action in
        shot) expect_shot "$a" ;;
        click) click "$a" "$b" ;;
        drag) drag "$a" "$b" "$c" "$d" ;;
        key) xdotool key "$a"; sleep 0.1 ;;
        picture) expect_picture "$a" "$b" "$c" "$d" ;;
        quit) expect_exit 0 ;;
        *) fail "unknown step in the plan: $action" ;;
    esac
done <"$work/plan/plan.txt"

if grep -qE 'runtime error|AddressSanitizer|LeakSanitizer|stopped on an error' "$work/err.txt"; then
    fail "the game reported an error"
fi
case $AUDIO in
    dummy) ! grep -q "No audio device" "$work/err.txt" || fail "the dummy audio device was reported missing" ;;
    *) [ "$(grep -c "No audio device" "$work/err.txt")" -eq 1 ] || fail "'No audio device' was not said exactly once" ;;
esac
echo "played level 1 to its end, saved the picture and quit ($AUDIO audio)"
