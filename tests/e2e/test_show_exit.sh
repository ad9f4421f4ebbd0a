#!/usr/bin/env bash
# The exit rules of the show with real input through xdotool: which clicks, keys and mouse moves
# end it, and that the process is gone with exit code 0 afterwards.
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480
solid_bmp "$WORK/red.bmp" 640x480 red

settings() {  # settings [KEY=VALUE...]: a one-picture show with the given exit keys
    printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\n'
    printf '%s\n' "$@"
    printf '[Pictures]\n%s=1\n' "$WORK/red.bmp"
}

# run_case NAME KEYS...: starts a saver with those settings and waits for its window.
run_case() {
    local name=$1
    shift
    settings "$@" | new_saver "$name"
    start_saver "$name"
    wait_window
    xdotool mousemove 320 240
    sleep 0.5
}

ends() {  # ends WHAT: the saver must be gone with exit code 0
    wait_saver_gone 20
    [ "$SAVER_RC" = 0 ] || fail "$1: exit code $SAVER_RC"
    echo "ok: $1"
}

run_case left
xdotool click 1
ends "left click ends the show"

run_case right
xdotool mousemove 100 100 mousemove 300 200
still_running 0.5 "mouse moves at the defaults"
xdotool click 3
ends "right click ends the show"

run_case middle
xdotool click 2
still_running 0.8 "a middle click"
xdotool key space
ends "middle click ignored, a key ends the show"

run_case esc OnlyEscKeyExit=1 MouseMove=1
xdotool click 1 key a
for i in $(seq 1 12); do xdotool mousemove $((100 + i * 20)) 200; done
still_running 0.8 "click, key a and mouse moves with OnlyEscKeyExit"
xdotool key Escape
ends "Esc ends the show with OnlyEscKeyExit"

run_case noexit MouseMove=0 MousePress=0 KeyboardPress=0
xdotool click 1
still_running 0.8 "a click with every exit switched off"
xdotool key b
ends "a key ends the show with every exit switched off"

run_case moves MouseMove=1 KeyboardPress=0 MousePress=0
sleep 1.1  # a fresh MouseTimer period may start at any time; six moves never end the show
for i in 1 2 3 4 5 6; do xdotool mousemove $((100 + i * 30)) 150; done
still_running 0.3 "six mouse moves"
# Seven moves in a row end it, unless a timer period began between them: then the next burst.
# Each move is an xdotool run of its own: moves that reach the saver together are merged into
# one motion event by the toolkit, so a burst makes ten, and the six above show the lower bound.
for burst in $(seq 20); do
    for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove $((100 + i * 30)) $((200 + burst % 5 * 40)); done
    wait_until 1 bash -c "! kill -0 $SAVER_PID 2>/dev/null || [ \"\$(ps -o stat= -p $SAVER_PID)\" = Z ]" && break
done
ends "seven mouse moves within a second end the show"
