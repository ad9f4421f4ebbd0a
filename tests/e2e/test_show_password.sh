#!/usr/bin/env bash
# The show's password check with a real PAM conversation: the per-user store asks for a password,
# and the saver reads its PAM service from a folder of this test (pam_exec hands the typed
# password to a script that compares it with the right one). A key brings the password dialog;
# Esc and a wrong password keep the show running, the right password ends it with exit code 0.
source "$(dirname "$0")/show_common.sh"
require_test_hooks
start_xvfb 640x480
solid_bmp "$WORK/green.bmp" 640x480 lime
RIGHT='let me in 42'

password_service "$RIGHT"

printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\n[Pictures]\n%s=1\n' "$WORK/green.bmp" |
    new_saver locked
start_locked() {
    start_saver locked "${PAM_ENV[@]}"
    wait_window
    xdotool mousemove 320 240
    sleep 0.5
}
start_locked

# open_dialog WHAT: a key over the show brings the dialog.
open_dialog() {
    xdotool key space
    wait_until 30 dialog_shown || fail "no password dialog after a key ($1)"
    sleep 0.3
}

open_dialog "first"
shot "$WORK/dialog.png"
expect_pixel "$WORK/dialog.png" 5 5 00FF00 "the show behind the dialog"
xdotool key Escape
wait_until 30 dialog_gone || fail "Esc did not close the dialog"
still_running 0.5 "Esc in the password dialog"
echo "ok: a key brings the password dialog over the show; Esc closes it and the show goes on"

open_dialog "wrong password"
xdotool type --delay 30 'let me out'
xdotool key Return
# The dialog says so, holds a while and closes; the show goes on.
wait_until 30 dialog_gone || fail "the dialog stayed after a wrong password"
still_running 0.5 "a wrong password"
echo "ok: a wrong password keeps the show running"

open_dialog "right password"
xdotool type --delay 30 "$RIGHT"
xdotool key Return
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "the right password: exit code $SAVER_RC"
if grep -qF -e "$RIGHT" -e 'let me out' "$WORK/locked.log"; then fail "a password reached the saver's output"; fi
echo "ok: the right password ends the show with exit code 0"

start_locked
open_dialog "before SIGTERM"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "SIGTERM with the dialog open: exit code $SAVER_RC"
echo "ok: SIGTERM with the dialog open ends the show with exit code 0"
