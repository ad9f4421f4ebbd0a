#!/usr/bin/env bash
# Two monitors made with xrandr --setmonitor on one wide Xvfb screen: the second monitor mirrors
# the first one's picture, stretched to its own size, and input over it ends the show; with
# ImageSameMonitor off one window spans both monitors at the primary monitor's height.
source "$(dirname "$0")/show_common.sh"
start_xvfb 1200x600
xrandr --setmonitor PRIMARY 800/200x600/150+0+0 screen >/dev/null
xrandr --setmonitor SECOND 400/100x200/50+800+0 none >/dev/null
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "xrandr did not make two monitors"

# A picture in four quarters: red, lime / blue, yellow.
"$CONVERT" -size 800x600 xc:red \( -size 400x300 xc:lime -geometry +400+0 \) -composite \
    \( -size 400x300 xc:blue -geometry +0+300 \) -composite \
    \( -size 400x300 xc:yellow -geometry +400+300 \) -composite -type TrueColor "BMP3:$WORK/quad.bmp"

settings() {
    printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\nImageSameMonitor=%s\n' "$1"
    printf '[Pictures]\n%s=1\n' "$WORK/quad.bmp"
}

geometry_of() {  # geometry_of TITLE: WIDTHxHEIGHT+X+Y of the mapped window with that title
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" | head -1)
    [ -n "$id" ] || return 1
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /Width:/ {w = $NF} /Height:/ {h = $NF} END {print w "x" h "+" x "+" y}'
}

settings 1 | new_saver mirrored
start_saver mirrored
wait_window
wait_until 30 bash -c '[ -n "$(xdotool search --onlyvisible --name "^Vantorscreen mirror$")" ]' ||
    fail "no mirror window"
[ "$(geometry_of Vantorscreen)" = 800x600+0+0 ] || fail "show window at $(geometry_of Vantorscreen)"
[ "$(geometry_of 'Vantorscreen mirror')" = 400x200+800+0 ] ||
    fail "mirror window at $(geometry_of 'Vantorscreen mirror')"
mirrored() {
    shot "$WORK/mirror.png" &&
        near "$(pixel "$WORK/mirror.png" 900 50)" FF0000 &&
        near "$(pixel "$WORK/mirror.png" 1100 50)" 00FF00 &&
        near "$(pixel "$WORK/mirror.png" 900 150)" 0000FF &&
        near "$(pixel "$WORK/mirror.png" 1100 150)" FFFF00
}
wait_until 30 mirrored || fail "the second monitor does not show the first one's picture stretched"
echo "ok: one mirror window covers the second monitor with the picture stretched to 400x200"
xdotool mousemove 1000 100 click 1
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "exit code $SAVER_RC"
echo "ok: a click on the mirror window ends the show"

settings 0 | new_saver spanning
start_saver spanning
wait_window
[ "$(geometry_of Vantorscreen)" = 1200x600+0+0 ] || fail "spanning window at $(geometry_of Vantorscreen)"
[ -z "$(xdotool search --onlyvisible --name '^Vantorscreen mirror$')" ] || fail "a mirror window while spanning"
spanned() {
    shot "$WORK/span.png" &&
        near "$(pixel "$WORK/span.png" 250 50)" FF0000 &&
        near "$(pixel "$WORK/span.png" 950 550)" FFFF00 &&
        near "$(pixel "$WORK/span.png" 100 300)" 000000
}
wait_until 30 spanned || fail "the spanning window does not centre the picture across both monitors"
echo "ok: with ImageSameMonitor off one window spans both monitors (1200x600 at 0,0)"
xdotool key Return
wait_saver_gone 20
