# The real game under an X server: two seconds after exec its window shows the
# drawn stage (the logo intro, not a blank or black picture), and it ends with
# exit code 0 on SIGTERM.
set -euo pipefail
: "${GAME:?path of cake-decorating}"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$GAME" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$work/err.txt"; echo "FAIL: the game is not running after 2 s"; exit 1; }
import -window root "$work/shot.png"

colours=$(convert "$work/shot.png" -format '%k' info:)
brightness=$(convert "$work/shot.png" -colorspace Gray -format '%[fx:int(mean*100)]' info:)
echo "screenshot: $colours colours, mean brightness $brightness %"
[ "$colours" -gt 200 ] || { echo "FAIL: the screen holds only $colours colours: nothing drawn"; exit 1; }
[ "$brightness" -gt 20 ] || { echo "FAIL: the screen is dark ($brightness %): nothing drawn"; exit 1; }

kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$work/err.txt"; echo "FAIL: exit code $status after SIGTERM"; exit 1; }
echo "PASS: drawn after 2 s, exit 0 on SIGTERM"
