#!/usr/bin/env bash
# One real window under Xvfb: a display control prepares a 200x100 picture on a 640x480 window
# (centred, red background) and brings it in with a threaded transition. The screenshot must
# show the picture at (220, 190)-(420, 290) and the control's colour around it.
set -euo pipefail
build=$1
prog=$build/tests/e2e/prepare_window
work=$(mktemp -d)
xvfb_pid=""
prog_pid=""
cleanup() {
    [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 71 140); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display number"; exit 1; }
Xvfb ":$display" -noreset -screen 0 640x480x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1200); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done
export DISPLAY=":$display"

# Blue picture with a green top-left pixel, so the exact corner can be found.
/usr/bin/convert -size 200x100 xc:'#0000ff' -fill '#00ff00' -draw 'point 0,0' \
    -type truecolor "BMP3:$work/picture.bmp"

QT_QPA_PLATFORM=xcb "$prog" 640 480 255 1 "$work/picture.bmp" "$work/ready" \
    >"$work/prog.log" 2>&1 &
prog_pid=$!
for _ in $(seq 1200); do [ -e "$work/ready" ] && break; sleep 0.05; done
[ -e "$work/ready" ] || { echo "the transition did not complete"; cat "$work/prog.log"; exit 1; }
pixel() { /usr/bin/convert "$work/shot.xwd" -format "%[fx:int(255*p{$1,$2}.r)],%[fx:int(255*p{$1,$2}.g)],%[fx:int(255*p{$1,$2}.b)]" info:; }
expect() {  # expect X Y R,G,B
    local got
    got=$(pixel "$1" "$2")
    if [ "$got" != "$3" ]; then echo "pixel ($1, $2) is $got, expected $3"; fail=1; fi
}
check() {
    fail=0
    xwd -root -silent -display ":$display" -out "$work/shot.xwd"
    expect 220 190 0,255,0     # the picture's own top-left pixel
    expect 221 190 0,0,255
    expect 419 289 0,0,255     # its bottom-right corner
    expect 219 190 255,0,0     # the control's colour around it
    expect 420 289 255,0,0
    expect 220 189 255,0,0
    expect 220 290 255,0,0
    expect 5 5 255,0,0
}
# The last frame may still be on its way to the server: look again until it is there (60 s).
for _ in $(seq 120); do
    check >"$work/check.log"
    [ "$fail" = 0 ] && break
    sleep 0.5
done
cat "$work/check.log"
exit $fail
