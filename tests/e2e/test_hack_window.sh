#!/usr/bin/env bash
# Hack mode inside any window (--window-id ID), as the xscreensaver daemon's settings preview
# runs hacks: the show draws into a stand-in window of another program (preview_host.c, blue)
# and nowhere else, makes no window of its own, follows the window's size, repaints what was
# covered, ignores input, and ends with exit code 0 on SIGTERM and when the window is destroyed.
# A window number that names no window, or is not a number, is one line and exit code 1.
source "$(dirname "$0")/show_common.sh"
start_xvfb 1024x768
source "$(dirname "$0")/host_window.sh"
COVER_PID=""
trap 'for p in $HOST_PID $COVER_PID; do kill "$p" 2>/dev/null || true; done; cleanup' EXIT

# start_hack NAME ARGS...: the saver NAME in hack mode in the background; SAVER_PID.
start_hack() {
    local name=$1
    shift
    local run=$WORK/run-$name-$RANDOM
    mkdir -m 700 -p "$run"
    env XDG_RUNTIME_DIR="$run" "$WORK/$name/$name" "$@" >"$WORK/$name.log" 2>&1 4>&- &
    SAVER_PID=$!
}

# at X Y RRGGBB: true when the screen shows that colour at (X, Y) of the screen.
at() {
    shot "$WORK/shot.png"
    near "$(pixel "$WORK/shot.png" "$1" "$2")" "$3"
}

# filled: one screenshot with the picture at the window's centre and at both corners (the first
# transition may bring the centre in before the corners).
filled() {
    shot "$WORK/shot.png"
    local p
    for p in "$((HX + 160)) $((HY + 120))" "$((HX + 2)) $((HY + 2))" "$((HX + 317)) $((HY + 237))"; do
        # shellcheck disable=SC2086
        near "$(pixel "$WORK/shot.png" $p)" FF0000 || return 1
    done
}

# The windows on the screen, as "id" lines, the root's children and theirs.
windows() { xwininfo -root -tree | grep -oE '^ +0x[0-9a-f]+' | tr -d ' '; }

ends() { # ends WHAT: the saver must be gone with exit code 0
    wait_saver_gone 10
    [ "$SAVER_RC" = 0 ] || fail "$1: exit code $SAVER_RC: $(cat "$WORK/hack.log")"
    echo "ok: $1"
}

"$CONVERT" -size 1600x1200 xc:red -type TrueColor "BMP3:$WORK/red.bmp"
printf '[Set]\nImageInterval=30\nEffectSpeed2=1\nPlayMusic=0\n[Pictures]\n%s=1\n' "$WORK/red.bmp" |
    new_saver hack

# The show fills the host window, and only it; the saver adds no window anywhere.
start_host 320 240
start_hack hack --window-id "$HOST_ID"
wait_until 20 filled || fail "the show did not fill the window: $(cat "$WORK/hack.log")"
for p in "$((HX - 3)) $((HY + 120))" "$((HX + 160)) $((HY - 3))" "$((HX + 323)) $((HY + 120))" \
    "$((HX + 160)) $((HY + 243))" "700 600" "10 10"; do
    # shellcheck disable=SC2086
    expect_pixel "$WORK/shot.png" $p 000000 "outside the window"
done
[ "$(windows)" = "$HOST_ID" ] || [ "$(windows)" = "$(printf '0x%x' "$HOST_ID")" ] ||
    fail "windows besides the host's: $(xwininfo -root -tree)"
echo "ok: the show draws inside the given window and nowhere else, with no window of its own"

# Input goes to nobody: the daemon owns it.
xdotool mousemove $((HX + 160)) $((HY + 120)) click 1 mousemove $((HX + 20)) $((HY + 20)) key a key Escape
still_running 0.5 "a click, a mouse move and keys over the window"
echo "ok: hack mode takes no input"

# The owner resizes its window: the picture follows.
xdotool windowsize "$HOST_ID" 480 360
wait_until 20 at $((HX + 470)) $((HY + 350)) FF0000 || fail "the show did not follow the window's new size"
echo "ok: the show follows the window's size"

# A window laid over part of it and taken away: the uncovered part is painted again (the host's
# own background would be blue).
"$WORK/preview_host" 100 100 $((HX + 50)) $((HY + 50)) </dev/null >/dev/null &
COVER_PID=$!
wait "$COVER_PID" || true
COVER_PID=""
wait_until 20 at $((HX + 100)) $((HY + 100)) FF0000 || fail "the uncovered part was not painted again"
echo "ok: the show paints what was exposed"

kill -TERM "$SAVER_PID"
ends "SIGTERM ends hack mode"

start_hack hack --window-id "$HOST_ID"
wait_until 20 at $((HX + 160)) $((HY + 120)) FF0000 || fail "the show did not appear the second time"
destroy_host
ends "hack mode ends when its window is destroyed"
stop_host

# Bad window numbers: one line on stderr, exit code 1, no window.
bad() { # bad WHAT EXPECTED-TEXT ENV... -- ARGS...
    local what=$1 text=$2
    shift 2
    local envs=()
    while [ "$1" != -- ]; do envs+=("$1"); shift; done
    shift
    local rc=0
    env "${envs[@]}" XDG_RUNTIME_DIR="$WORK" "$WORK/hack/hack" "$@" >"$WORK/bad.out" 2>"$WORK/bad.err" </dev/null || rc=$?
    [ "$rc" = 1 ] || fail "$what: exit code $rc"
    [ ! -s "$WORK/bad.out" ] || fail "$what: printed on stdout: $(cat "$WORK/bad.out")"
    [ "$(wc -l <"$WORK/bad.err")" = 1 ] || fail "$what: not one line: $(cat "$WORK/bad.err")"
    grep -q "$text" "$WORK/bad.err" || fail "$what: said $(cat "$WORK/bad.err")"
    [ -z "$(windows)" ] || fail "$what: left windows: $(windows)"
    echo "ok: $what: $(cat "$WORK/bad.err")"
}
bad "a window that does not exist" "no window" -- --window-id 0x7fffff0
bad "a window that is gone" "no window" -- --window-id "$HOST_ID"
bad "a window id that is not a number" "not a window number" -- --window-id 12ab
bad "XSCREENSAVER_WINDOW that is not a number" "XSCREENSAVER_WINDOW" XSCREENSAVER_WINDOW=screen -- --root
bad "XSCREENSAVER_WINDOW naming no window" "no window" XSCREENSAVER_WINDOW=0x7fffff0 -- -root

# Other visuals: each paint is converted to the window's own pixels and put without shared
# memory. A 32-bit window with alpha on this screen, then a 16-bit screen.
start_host 320 240 32
start_hack hack --window-id "$HOST_ID"
wait_until 20 at $((HX + 160)) $((HY + 120)) FF0000 || fail "no picture in a 32-bit window: $(cat "$WORK/hack.log")"
kill -TERM "$SAVER_PID"
ends "the show draws into a window with a 32-bit visual"
stop_host
kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
start_xvfb 640x480 16
start_host 320 240
start_hack hack --window-id "$HOST_ID"
wait_until 20 at $((HX + 160)) $((HY + 120)) FF0000 || fail "no picture on a 16-bit screen: $(cat "$WORK/hack.log")"
expect_pixel "$WORK/shot.png" $((HX - 3)) $((HY + 120)) 000000 "outside the window, 16 bits"
kill -TERM "$SAVER_PID"
ends "the show draws into a window of a 16-bit screen"
stop_host
