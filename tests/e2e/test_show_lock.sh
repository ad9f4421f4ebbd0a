#!/usr/bin/env bash
# A show that requires a password is a lock: nothing but the right password ends or covers it.
# Under bare Xvfb: keyboard and pointer are held for the show's life (also when another client
# held them at the start, which stderr reports), and a window that another client maps over the
# show goes under it again. Under openbox: Alt+F4, a wmctrl close, Alt+Tab and another client's
# new window leave the show running and on top, and the right password through the dialog ends
# it. Without a password the show holds nothing and the window manager may close it.
source "$(dirname "$0")/show_common.sh"
require_test_hooks
start_xvfb 640x480
solid_bmp "$WORK/green.bmp" 640x480 lime
RIGHT='open up 7'
probe grabbed >/dev/null  # builds the probe

printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\n[Pictures]\n%s=1\n' "$WORK/green.bmp" |
    new_saver lock

grabbed() { [ "$(probe grabbed)" = "keyboard pointer" ]; }
# on_top: the show's picture is what the screen shows at two corners.
on_top() {
    shot "$WORK/top.png"
    near "$(pixel "$WORK/top.png" 3 3)" 00FF00 && near "$(pixel "$WORK/top.png" 636 476)" 00FF00
}
start_shown() {
    start_saver lock "${PAM_ENV[@]}"
    wait_window
    wait_until 30 on_top || fail "the show did not come up"
}
COVER_PID=""
cover() {
    "$WORK/show_probe" cover >"$WORK/cover.id" &
    COVER_PID=$!
    wait_until 30 test -s "$WORK/cover.id" || fail "the other client's window did not map"
}
uncover() { kill "$COVER_PID"; wait "$COVER_PID" 2>/dev/null || true; }

# Without a password nothing is held.
no_password
PAM_ENV=()
start_shown
[ "$(probe grabbed)" = free ] || fail "a show without a password holds the input: $(probe grabbed)"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
echo "ok: without a password the show grabs nothing"

# A password is required but libpam cannot be loaded: the show says it cannot lock, holds
# nothing, and a key ends it without a dialog.
password_service "$RIGHT"
mkdir -p "$WORK/nopam"
: >"$WORK/nopam/libpam.so.0"  # found first by the loader, and no library
PAM_ENV+=(LD_LIBRARY_PATH="$WORK/nopam")
start_shown
grep -q "libpam cannot be loaded: the show cannot lock" "$WORK/lock.log" ||
    fail "no word on stderr that the show cannot lock"
[ "$(probe grabbed)" = free ] || fail "a show that cannot lock holds the input"
xdotool key space
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "a key without libpam: exit code $SAVER_RC"
echo "ok: without libpam the show says it cannot lock and ends on a key"

# Another client holds the input at the start: the show says so, runs, and takes the input once
# it is free.
password_service "$RIGHT"
"$WORK/show_probe" grab 4 >"$WORK/grab.out" &
holder=$!
wait_until 30 grep -q held "$WORK/grab.out" || fail "the probe could not grab"
start_shown
wait_until 30 grep -q "another program holds the keyboard or the pointer" "$WORK/lock.log" ||
    fail "no word on stderr about the grab held elsewhere"
wait "$holder"
wait_until 30 grabbed || fail "the show did not take the input once it was free"
echo "ok: a grab held elsewhere is reported, the show runs and takes the input when it is free"

# Bare Xvfb: another client's window mapped over the show goes under it again.
cover
wait_until 30 on_top || fail "another client's window stayed over the show (no window manager)"
uncover
kill -TERM "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "SIGTERM: exit code $SAVER_RC"
echo "ok: without a window manager the show rises above a newly mapped window"

# The same under a window manager, with its ways around a window.
start_openbox
start_shown
wait_until 30 grabbed || fail "the locked show does not hold keyboard and pointer under openbox"

# close_dialog: a key that reached the show opened the dialog; Esc closes it again.
close_dialog() {
    wait_until 30 dialog_shown || fail "$1 did not reach the show"
    xdotool key Escape
    wait_until 30 dialog_gone || fail "Esc did not close the dialog after $1"
}
for keys in alt+F4 alt+Tab; do
    xdotool key "$keys"
    close_dialog "$keys"
    saver_running || fail "the show ended after $keys"
    wait_until 30 on_top || fail "the show is not on top after $keys"
    echo "ok: $keys under openbox reaches the show (the dialog), which stays running and on top"
done

wmctrl -c Vantorscreen || true
still_running 2 "a wmctrl close"
on_top || fail "the show is not on top after a wmctrl close"
echo "ok: a wmctrl close is refused"

cover
wait_until 30 on_top || fail "another client's window stayed over the show (openbox)"
saver_running || fail "the show ended when another window was mapped"
echo "ok: under openbox the show stays above another client's new window"

# The right password, typed into the dialog while the show holds the input, ends it.
xdotool key space
wait_until 30 dialog_shown || fail "no password dialog"
wait_until 30 grabbed || fail "the input is not held while the dialog is open"
xdotool type --delay 30 "$RIGHT"
xdotool key Return
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "the right password: exit code $SAVER_RC"
uncover
[ "$(probe grabbed)" = free ] || fail "the input is still held after the show: $(probe grabbed)"
echo "ok: the right password through the dialog ends the locked show and frees the input"

# Without a password the window manager's close still ends the show, as it always did.
no_password
PAM_ENV=()
start_shown
wmctrl -c Vantorscreen
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "a wmctrl close without a password: exit code $SAVER_RC"
echo "ok: without a password a wmctrl close ends the show"
