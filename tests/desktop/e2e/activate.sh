# The first show activates the application; so does the window gaining focus
# again after losing it, and only then.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

activations() { grep -cx "activate" "$1" || true; }
expect_activations() {
    local got
    got=$(activations "$1")
    [ "$got" -eq "$2" ] || fail "$3: $got activations, expected $2"
}

start_scene
first_pid=$scene_pid first_out="$work/first.txt"
first=$(xdotool search --all --onlyvisible --pid "$first_pid" --name '^Desktop Test Scene$' | head -1)
xdotool windowfocus --sync "$first"
sleep 0.5
cp "$work/out.txt" "$first_out"
expect_activations "$first_out" 1 "focus on the window first shown"

# A second window takes the focus; the first one gets it back.
"$SCENE" >"$work/second.txt" 2>/dev/null &
second_pid=$!
for _ in $(seq 600); do grep -qx activate "$work/second.txt" && break; sleep 0.05; done
second=$(xdotool search --all --sync --onlyvisible --pid "$second_pid" --name '^Desktop Test Scene$' | head -1)
xdotool windowfocus --sync "$second"
sleep 0.5
xdotool windowfocus --sync "$first"
sleep 0.5
cp "$work/out.txt" "$first_out"
expect_activations "$first_out" 2 "focus regained"
expect_activations "$work/second.txt" 1 "the second window"
kill -TERM "$second_pid"
wait "$second_pid" || fail "the second scene did not end cleanly"
stop_scene
