# A static scene draws nothing over idle time, pointer moves over the backdrop
# included, and costs no CPU; a playing clip redraws at the timeline's rate.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy CAKE_REPORT_REDRAWS=1

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$scene_pid/stat"; }
redraws() { sed -n 's/^redraws: //p' "$work/out.txt"; }

start_scene
before=$(cpu_ticks)
for p in "600 500" "650 520" "700 540" "650 560"; do
    # shellcheck disable=SC2046,SC2086
    xdotool mousemove --sync $(screen_point $p)
    sleep 0.25
done
sleep 0.5
used=$(( $(cpu_ticks) - before ))
stop_scene
n=$(redraws)
[ -n "$n" ] || fail "no redraw count"
[ "$n" -ge 1 ] && [ "$n" -le 2 ] || fail "a static scene was drawn $n times (expected the first frame, at most 2)"
[ "$used" -le 10 ] || fail "idle for 1.5 s cost $used clock ticks of CPU"

start_scene --animated
sleep 1.5
stop_scene
n=$(redraws)
# About 43 at 24 frames a second; the lower bound leaves room for a loaded machine.
[ "$n" -ge 15 ] && [ "$n" -le 60 ] || fail "a playing clip was drawn $n times in about 1.8 s (24 frames a second)"
