# Saving through a stand-in file chooser, the fallback without one, and a link
# through a stand-in opener, all from clicks in the running scene.
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"
: "${STANDINS:?the stand-in programs}" "${ASSETS:?the scene assets}"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
address="https://example.com/cakes?name=IT'S cake&level=2#top"

mkdir -p "$work/home/Pictures" "$work/home/.config" "$work/chosen"
echo 'XDG_PICTURES_DIR="$HOME/Pictures"' >"$work/home/.config/user-dirs.dirs"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
export STANDIN_CHOICE="$work/chosen/cake.png" STANDIN_RECORD="$work/zenity-args" STANDIN_OPENED="$work/opened"
SCENE_PATH="$STANDINS/choose:$STANDINS/opener:$PATH" start_scene
click_stage 140 200
wait_for_line "save complete"
cmp "$work/chosen/cake.png" "$ASSETS/music/tone.wav" || fail "the saved file differs from the bytes given"
[ "$(ls -A "$work/chosen")" = "cake.png" ] || fail "left in the folder: $(ls -A "$work/chosen")"
# The chooser proposes the name in Pictures, is titled with the game's name, and is modal to the game's window.
for expected in "--filename=$work/home/Pictures/IT'S_YOUR_CAKE.png" "--title=Save your cake picture - Desktop Test Scene" \
    "--modal" "--attach=$window"; do
    tr '\0' '\n' <"$work/zenity-args" | grep -qxF -- "$expected" ||
        fail "zenity did not get $expected: $(tr '\0' ' ' <"$work/zenity-args")"
done
click_stage 140 320
for _ in $(seq 600); do [ -s "$work/opened" ] && break; sleep 0.05; done
sleep 0.3
printf '%s\0' "$address" | cmp - "$work/opened" || fail "the opener got: $(tr '\0' '|' <"$work/opened")"
stop_scene
expect_trace "press Save_btn" "release Save_btn" "click Save_btn" "save complete" \
    "press Link_btn" "release Link_btn" "click Link_btn"

# No chooser program at all: the picture lands in Pictures under the proposed name.
SCENE_PATH="$work/no-programs" start_scene
click_stage 140 200
wait_for_line "save complete"
cmp "$work/home/Pictures/IT'S_YOUR_CAKE.png" "$ASSETS/music/tone.wav" || fail "the fallback file differs"
grep -qxF "Saved the picture as $work/home/Pictures/IT'S_YOUR_CAKE.png" "$work/out.txt" || fail "the path was not printed"
stop_scene
