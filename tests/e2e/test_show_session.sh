#!/usr/bin/env bash
# What the show does to the session: the pointer hidden (or kept with ShowCursor), the X
# session's idle blanking held off while it runs, and both put back when it ends, by input or by
# SIGTERM / SIGINT (which end it with exit code 0).
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480
solid_bmp "$WORK/blue.bmp" 640x480 blue
command -v cc >/dev/null || fail "no C compiler for the probe"

settings() {
    printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\n'
    printf '%s\n' "$@"
    printf '[Pictures]\n%s=1\n' "$WORK/blue.bmp"
}

xdotool mousemove 320 240
[ "$(probe cursor)" = visible ] || fail "the pointer is hidden before any show"

# Idle blanking after 2 s without input.
xset s 2 2
settings | new_saver plain
start_saver plain
wait_window
wait_until 30 bash -c '[ "$('"$WORK"'/show_probe cursor)" = hidden ]' || fail "the pointer is visible during the show"
sleep 3  # longer than the session's 2 s: it would have blanked by now
[ "$(probe saver)" = off ] || fail "the session blanked while the show ran"
echo "ok: pointer hidden and idle blanking held off during the show"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "SIGTERM: exit code $SAVER_RC"
[ "$(probe cursor)" = visible ] || fail "the pointer stayed hidden after SIGTERM"
wait_until 30 bash -c '[ "$('"$WORK"'/show_probe saver)" = on ]' || fail "idle blanking did not come back"
echo "ok: SIGTERM ends the show with exit code 0, pointer and idle blanking back"
xset s reset
xset s off

settings | new_saver interrupted
start_saver interrupted
wait_window
sleep 0.3
kill -INT "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "SIGINT: exit code $SAVER_RC"
[ "$(probe cursor)" = visible ] || fail "the pointer stayed hidden after SIGINT"
echo "ok: SIGINT ends the show with exit code 0"

# ShowCursor: the pointer stays, the mouse never ends the show, any key does.
settings ShowCursor=1 KeyboardPress=0 MouseMove=1 | new_saver cursor
start_saver cursor
wait_window
xdotool mousemove 330 250
wait_until 30 bash -c '[ "$('"$WORK"'/show_probe cursor)" = visible ]' || fail "the pointer is hidden with ShowCursor"
xdotool click 1 click 3
for i in $(seq 1 10); do xdotool mousemove $((100 + i * 20)) 100; done
still_running 0.8 "clicks and moves with ShowCursor"
xdotool key x
wait_saver_gone 20
[ "$(probe cursor)" = visible ] || fail "the pointer is hidden after a ShowCursor show"
echo "ok: ShowCursor keeps the pointer, ignores the mouse, ends on a key"
