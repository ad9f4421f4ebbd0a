#!/usr/bin/env bash
# Preview mode (/p ID) inside a stand-in host window (preview_host.c, 152 x 112, blue): the
# running show fills the host and is clipped by it, the fixed picture fills its box 4 pixels in,
# a fixed picture that cannot be loaded leaves the window black, and the process ends with exit
# code 0 when the host destroys its window, on SIGTERM, and at once for a host that is gone.
# The preview ignores the mouse and the keyboard. Without a window id it is an ordinary top-level
# window.
source "$(dirname "$0")/show_common.sh"
start_xvfb 1024x768
source "$(dirname "$0")/host_window.sh"
trap 'if [ -n "$HOST_PID" ]; then kill "$HOST_PID" 2>/dev/null || true; fi; cleanup' EXIT

# start_preview NAME ARG: the saver NAME with /p ARG in the background; SAVER_PID.
start_preview() {
    local run=$WORK/run-$1-$RANDOM
    mkdir -m 700 -p "$run"
    env XDG_RUNTIME_DIR="$run" "$WORK/$1/$1" /p "$2" >"$WORK/$1.log" 2>&1 4>&- &
    SAVER_PID=$!
}

# at_host X Y RRGGBB: true when the screen shows that colour at (X, Y) of the host window.
at_host() {
    shot "$WORK/shot.png"
    near "$(pixel "$WORK/shot.png" $((HX + $1)) $((HY + $2)))" "$3"
}

# host_shows X Y RRGGBB...: true when one screenshot shows every one of these host pixels.
host_shows() {
    shot "$WORK/shot.png"
    while [ $# -ge 3 ]; do
        near "$(pixel "$WORK/shot.png" $((HX + $1)) $((HY + $2)))" "$3" || return 1
        shift 3
    done
}

# expect_host WHAT X Y RRGGBB...: checks host pixels of one screenshot.
expect_host() {
    local what=$1
    shift
    shot "$WORK/shot.png"
    while [ $# -ge 3 ]; do
        expect_pixel "$WORK/shot.png" $((HX + $1)) $((HY + $2)) "$3" "$what"
        shift 3
    done
}

ends() { # ends WHAT: the saver must be gone with exit code 0
    wait_saver_gone 20
    [ "$SAVER_RC" = 0 ] || fail "$1: exit code $SAVER_RC"
    echo "ok: $1"
}

solid_bmp "$WORK/red.bmp" 320x240 red
solid_bmp "$WORK/green.bmp" 80x20 lime # wide: kept proportions would leave bands
head -c 600 /dev/urandom >"$WORK/bad.jpg"

settings() { # settings [KEY=VALUE...]: a one-picture show (red) with the given keys
    printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\n'
    printf '%s\n' "$@"
    printf '[Pictures]\n%s=1\n' "$WORK/red.bmp"
}

# The running show. A static picture that is asked for but missing gives the show as well.
settings Build_UseStaticPreview=1 "Build_StaticImage=$WORK/missing.bmp" | new_saver show
start_host 152 112
start_preview show "$HOST_ID"
# The first transition may bring the centre before the corners: wait for the whole picture.
wait_until 30 host_shows 76 56 FF0000 4 4 FF0000 150 110 FF0000 ||
    expect_host "the show inside the host" 76 56 FF0000 4 4 FF0000 150 110 FF0000
# The window reaches 10 pixels past the host's edges; the host clips it, and nothing of the
# preview shows anywhere else on the screen.
expect_host "show inside the host" 4 4 FF0000 150 110 FF0000 \
    155 56 000000 76 115 000000 -3 56 000000 -90 -70 000000
xwininfo -tree -id "$HOST_ID" | grep ' 162x122+0+0 ' >/dev/null ||
    fail "the preview is not the host's 162 x 122 child at its origin"
echo "ok: the show runs inside the host window and is clipped by it"
xdotool mousemove $((HX + 76)) $((HY + 56)) click 1 mousemove $((HX + 20)) $((HY + 20)) key a
still_running 0.5 "a click, a mouse move and a key over the preview"
echo "ok: the preview ignores the mouse and the keyboard"
destroy_host
ends "the preview ends when the host window is destroyed"
stop_host

# A host window that is already gone: the preview ends at once.
GONE_ID=$HOST_ID
start_preview show "$GONE_ID"
ends "a host window that no longer exists ends the preview"

# The fixed picture: stretched into the 152 x 112 box at (4, 4), black around it.
settings Build_UseStaticPreview=1 "Build_StaticImage=$WORK/green.bmp" | new_saver fixed
start_host 152 112
start_preview fixed "$HOST_ID"
wait_until 30 host_shows 76 56 00FF00 4 4 00FF00 151 111 00FF00 4 111 00FF00 ||
    fail "the fixed picture did not appear inside the host"
expect_host "fixed picture" 4 4 00FF00 151 111 00FF00 4 111 00FF00 \
    3 56 000000 76 3 000000 0 0 000000
echo "ok: the fixed picture fills its box inside the host"
kill -TERM "$SAVER_PID"
ends "SIGTERM ends the preview"
stop_host

# A fixed picture that cannot be decoded: black, and no show instead.
settings Build_UseStaticPreview=1 "Build_StaticImage=$WORK/bad.jpg" | new_saver broken
start_host 152 112
start_preview broken "$HOST_ID"
wait_until 30 at_host 76 56 000000 || fail "the preview window did not cover the host"
sleep 1.5 # the show would have brought its red picture by now
expect_host "broken fixed picture" 76 56 000000 10 10 000000 150 110 000000
saver_running || fail "the preview ended after a broken fixed picture"
echo "ok: a fixed picture that cannot be loaded leaves the window black"
destroy_host
ends "the fixed-picture preview ends when the host window is destroyed"
stop_host

# No usable window id: an ordinary top-level window at its design place and size.
settings | new_saver alone
start_preview alone x
wait_until 30 bash -c '[ -n "$(xdotool search --onlyvisible --name "^PreviewForm$" 2>/dev/null)" ]' ||
    fail "no top-level preview window"
geometry=$(xdotool getwindowgeometry "$(xdotool search --onlyvisible --name '^PreviewForm$' | head -1)")
grep -q "Position: 235,129" <<<"$geometry" || fail "top-level preview at the wrong place: $geometry"
grep -q "Geometry: 517x392" <<<"$geometry" || fail "top-level preview of the wrong size: $geometry"
HX=235 HY=129
wait_until 30 at_host 258 196 FF0000 || fail "the show did not appear in the top-level preview"
echo "ok: without a host the preview is a top-level window at its design place"
kill -TERM "$SAVER_PID"
ends "SIGTERM ends the top-level preview"
