#!/usr/bin/env bash
# The game's screens are drawn the same when fontconfig knows no font but
# DejaVu, because the art holds its words as outlines. A word left as text in
# the game's font must look different under that set-up, or the set-up did not
# take away the font and the comparison would prove nothing.
# usage: screens_without_font.sh CAKE_RENDER ASSETS PROBE_ASSETS
set -euo pipefail
render=$1 assets=$2 probe=$3
dejavu=/usr/share/fonts/truetype/dejavu
if [ ! -f "$dejavu/DejaVuSans.ttf" ]; then
  echo "screens_without_font: $dejavu/DejaVuSans.ttf is missing; install fonts-dejavu-core (scripts/deps.sh)" >&2
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$dejavu</dir><cachedir>$work/cache</cachedir></fontconfig>
CONF

draw() {  # draw ASSETS SYMBOL OUT [fonts.conf]
  if [ $# -eq 4 ]; then
    FONTCONFIG_FILE=$4 "$render" --assets "$1" --symbol "$2" -o "$3" >/dev/null
  else
    "$render" --assets "$1" --symbol "$2" -o "$3" >/dev/null
  fi
}

draw "$probe" word "$work/probe-font.png"
draw "$probe" word "$work/probe-dejavu.png" "$work/fonts.conf"
if cmp -s "$work/probe-font.png" "$work/probe-dejavu.png"; then
  echo "screens_without_font: a text in the game's font looks the same with only DejaVu known;" \
       "FONTCONFIG_FILE did not take the font away, so this test cannot tell anything" >&2
  exit 1
fi

failed=0
for symbol in SplashScreen HelpScreen GamePlay Exit_page Level_1 Level_2 Level_3; do
  draw "$assets" "$symbol" "$work/$symbol-font.png"
  draw "$assets" "$symbol" "$work/$symbol-dejavu.png" "$work/fonts.conf"
  if ! cmp -s "$work/$symbol-font.png" "$work/$symbol-dejavu.png"; then
    echo "screens_without_font: $symbol is drawn differently without the game's font:" \
         "some art still holds text; regenerate the art (README, Regenerating assets)" >&2
    failed=1
  fi
done
exit $failed
