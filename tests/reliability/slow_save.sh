# A save to a disk whose every sync takes 3 s, in the desktop test scene: the
# window keeps answering meanwhile, and a SIGKILL in the middle of the write
# leaves no picture-like file: the chosen name is absent, or the file that was
# there is intact.
# shellcheck source=../desktop/e2e/lib.sh
. "$(dirname "$0")/../desktop/e2e/lib.sh"
: "${STANDINS:?the stand-in programs}" "${SLOW_FSYNC:?the library that slows fsync down}" "${ASSETS:?the scene assets}"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
mkdir -p "$work/home/.config" "$work/chosen"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export STANDIN_CHOICE="$work/chosen/cake.png" SLOW_FSYNC_MARK="$work/syncing" SLOW_FSYNC_SECONDS=3

# The scene with the slow syncs preloaded (a sanitized build must let them come first).
real_scene=$SCENE
SCENE=$work/slow-scene
cat >"$SCENE" <<END
#!/bin/sh
export LD_PRELOAD="$SLOW_FSYNC" ASAN_OPTIONS="\${ASAN_OPTIONS:+\$ASAN_OPTIONS:}verify_asan_link_order=0"
exec "$real_scene" "\$@"
END
chmod +x "$SCENE"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Clicks Save and waits until the picture's first sync has begun.
save_until_syncing() {
    rm -f "$SLOW_FSYNC_MARK"
    click_stage 140 200
    local i
    for i in $(seq 600); do [ -s "$SLOW_FSYNC_MARK" ] && return 0; sleep 0.01; done
    fail "the save never reached its sync"
}

# A key while the sync blocks is handled at once.
SCENE_PATH="$STANDINS/choose:$PATH" start_scene
save_until_syncing
xdotool key F3
sent=$(now_ms)
while ! grep -qxF "key Search" "$work/out.txt"; do
    [ $(($(now_ms) - sent)) -lt 10000 ] || fail "the key was never handled"
    sleep 0.002
done
late=$(($(now_ms) - sent))
echo "the key was handled $late ms after it was sent, during a 3 s sync"
[ "$late" -le 100 ] || fail "the key was handled $late ms after it was sent, while the picture synced"
grep -qxF "save complete" "$work/out.txt" && fail "the save completed before its sync was over"
wait_for_line "save complete"
cmp "$work/chosen/cake.png" "$ASSETS/music/tone.wav" || fail "the saved file differs from the bytes given"
stop_scene

# SIGKILL during the write, with and without a file already under the chosen name.
for before in "" "an older picture"; do
    rm -rf "$work/chosen"
    mkdir -p "$work/chosen"
    [ -n "$before" ] && printf '%s' "$before" >"$work/chosen/cake.png"
    SCENE_PATH="$STANDINS/choose:$PATH" start_scene
    save_until_syncing
    kill -KILL "$scene_pid"
    wait "$scene_pid" 2>/dev/null || true
    scene_pid=""
    if [ -n "$before" ]; then
        [ "$(cat "$work/chosen/cake.png")" = "$before" ] || fail "the file that was there was changed"
    else
        [ ! -e "$work/chosen/cake.png" ] || fail "a part of the picture has the chosen name"
    fi
    # Where the file system has no unnamed files, a hidden temporary may stay behind: never a picture's name.
    left=$(ls -A "$work/chosen" | grep -vxF cake.png | grep -vxE '\.cake-[0-9]+-[0-9]+\.part' || true)
    [ -z "$left" ] || fail "left in the folder after SIGKILL: $left"
done
