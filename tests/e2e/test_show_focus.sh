#!/usr/bin/env bash
# After a show the window that had the keyboard focus before it gets the focus back.
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480
solid_bmp "$WORK/red.bmp" 640x480 red
command -v cc >/dev/null || fail "no C compiler for the probe"
probe saver >/dev/null  # builds the probe

"$WORK/show_probe" hold >"$WORK/holder" &
holder=$!
trap 'kill $holder 2>/dev/null || true; cleanup' EXIT
wait_until 30 test -s "$WORK/holder" || fail "the focus holder did not start"
held=$(head -1 "$WORK/holder")
[ "$(xdotool getwindowfocus)" = "$held" ] || fail "the holder does not have the focus"

printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\n[Pictures]\n%s=1\n' "$WORK/red.bmp" |
    new_saver focus
start_saver focus
wait_window
wait_until 30 bash -c '[ "$(xdotool getwindowfocus)" != '"$held"' ]' || fail "the show did not take the focus"
xdotool key Escape
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "exit code $SAVER_RC"
focus=$(xdotool getwindowfocus)
[ "$focus" = "$held" ] || fail "the focus is on $focus after the show, not on the holder $held"
echo "ok: the focus is back on the window that had it before the show"
