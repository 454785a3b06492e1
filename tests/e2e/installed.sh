#!/usr/bin/env bash
# The game as a packager installs it: `cmake --install` into a DESTDIR, the
# installed tree moved elsewhere as a whole, its menu entry, metainfo and icons
# checked by the desktop's own validators, then the installed program started
# under the X server that xvfb-run made, with CAKE_ASSETS unset. It must draw
# the title screen from its installed assets and show its icon.
#
# The source assets stay where they are (other tests use them), so their being
# out of reach is shown, not assumed: a copy of the installed program without
# its share folder must stop with the message naming only its own folder.
#
# Needs BUILD (the build folder), PLANNER (e2e_plan, for the reference title
# screen), APP_ID (the metainfo's identifier), SOURCE_ASSETS (the build's assets).
set -euo pipefail
: "${BUILD:?the build folder}" "${PLANNER:?the e2e_plan program}" "${APP_ID:?the AppStream id}"
: "${SOURCE_ASSETS:?the source assets}"
tolerance=${TOLERANCE:-1500}
patience=${PATIENCE:-30}

. "$(dirname "$0")/game_lib.sh"

DESTDIR="$work/stage" cmake --install "$BUILD" --prefix /usr >"$work/install.txt" || fail "cmake --install failed"
mkdir "$work/moved"
mv "$work/stage/usr" "$work/moved/usr"
usr="$work/moved/usr"

for file in bin/cake-decorating share/cake-decorating/library share/cake-decorating/art share/cake-decorating/music \
    share/applications/cake-decorating.desktop "share/metainfo/$APP_ID.metainfo.xml" \
    share/icons/hicolor/scalable/apps/cake-decorating.svg; do
    [ -e "$usr/$file" ] || fail "not installed: $file"
done
for size in 48 64 128 256; do
    icon="$usr/share/icons/hicolor/${size}x$size/apps/cake-decorating.png"
    got=$(identify -format '%m %w %h' "$icon" 2>/dev/null) || fail "no readable icon $icon"
    [ "$got" = "PNG $size $size" ] || fail "the ${size}px icon is '$got'"
done

entry="$usr/share/applications/cake-decorating.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
for line in "Name=Cake Decorating" "Categories=Game;KidsGame;" "Icon=cake-decorating" "Exec=cake-decorating"; do
    grep -qxF "$line" "$entry" || fail "the menu entry lacks '$line'"
done
metainfo="$usr/share/metainfo/$APP_ID.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -q '<content_rating type="oars-' "$metainfo" || fail "the metainfo has no content rating"

# Without its share folder the installed program has nowhere else to look.
mkdir -p "$work/bare/usr/bin"
cp "$usr/bin/cake-decorating" "$work/bare/usr/bin/"
rc=0
env -u CAKE_ASSETS SDL_AUDIODRIVER=dummy "$work/bare/usr/bin/cake-decorating" >"$work/out.txt" 2>"$work/err.txt" || rc=$?
[ "$rc" -eq 1 ] || fail "without its assets the installed program exited with $rc, expected 1"
grep -qF "$work/bare/usr/share/cake-decorating/library" "$work/err.txt" || fail "the message does not name the folder tried"
grep -qF "CAKE_ASSETS=" "$work/err.txt" || fail "the message does not say how to point the game at its assets"
! grep -qF "$SOURCE_ASSETS" "$work/err.txt" || fail "the installed program looked in the source assets"

"$PLANNER" "$work/plan" >/dev/null || fail "the headless plan could not be made"
xdotool mousemove 0 0
env -u CAKE_ASSETS SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$usr/bin/cake-decorating" >"$work/out.txt" 2>"$work/err.txt" &
game_pid=$!
window=""
for _ in $(seq $((patience * 10))); do
    window=$(xdotool search --onlyvisible --name '^Cake Decorating$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended before showing its window"
    sleep 0.1
done
[ -n "$window" ] || fail "no window titled 'Cake Decorating'"
eval "$(xdotool getwindowgeometry --shell "$window")"

# The title screen, after the logo intro, as the headless game draws it.
differing="" deadline=$((SECONDS + patience))
while :; do
    kill -0 "$game_pid" 2>/dev/null || fail "the installed game ended before showing its title screen"
    import -window root -crop "1024x600+$X+$Y" +repage "$work/shot.png"
    differing=$(compare -metric AE -fuzz 6% "$work/plan/title.png" "$work/shot.png" null: 2>&1 || true)
    differing=${differing%% *}
    [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le "$tolerance" ] && break
    [ $SECONDS -lt $deadline ] || fail "after ${patience}s the window differs from the title screen in $differing pixels"
    sleep 0.25
done

# The window's icon is the installed 64 px one, pixel for pixel (colours within
# 2 of 255 after Cairo's premultiplied round trip; see-through pixels by alpha only).
xprop -notype -id "$window" 32c _NET_WM_ICON >"$work/icon.txt" || fail "xprop cannot read the window"
grep -q "^_NET_WM_ICON = 64, 64, " "$work/icon.txt" || fail "no 64 x 64 _NET_WM_ICON on the window: $(cut -c1-80 "$work/icon.txt")"
convert "$usr/share/icons/hicolor/64x64/apps/cake-decorating.png" txt:- >"$work/icon-png.txt"
mismatch=$(awk -F'[(),: ]+' '
    NR == FNR { if (FNR == 1) { sub(/^_NET_WM_ICON = /, ""); n = split($0, v, ", ") } next }
    /^#/ { next }
    {
        p = v[3 + $2 * 64 + $1]; a = int(p / 16777216); r = int(p / 65536) % 256; g = int(p / 256) % 256; b = p % 256
        if (a != $6 || (a > 0 && ((r - $3) ^ 2 > 4 || (g - $4) ^ 2 > 4 || (b - $5) ^ 2 > 4))) { bad++; if (!where) where = $1 "," $2 }
    }
    END { if (n != 2 + 64 * 64) print "the icon holds " n - 2 " pixels"; else if (bad) print bad " pixels differ, first at " where }
' "$work/icon.txt" "$work/icon-png.txt")
[ -z "$mismatch" ] || fail "the window icon is not the installed one: $mismatch"

kill -TERM "$game_pid"
rc=0
wait "$game_pid" || rc=$?
game_pid=""
[ "$rc" -eq 0 ] || fail "the installed game exited with $rc after SIGTERM"
echo "PASS: installed, validated, moved, and its title screen drawn from the installed assets with its icon"
