# Shared by the scripts that run the saver inside another program's window (test_preview.sh,
# test_hack_window.sh), sourced after show_common.sh once Xvfb runs: builds the stand-in host
# (preview_host.c, a blue window at HX, HY) and starts and ends it. Each host reports its window
# id into a new file, so an earlier host's id is never read as this one's.
cc -O1 "$SRC/tests/e2e/preview_host.c" -o "$WORK/preview_host" -lX11 || fail "cannot build the preview host"

HX=100 # the host window's place on the screen
HY=80
HOST_PID=""
HOST_ID=""
HOST_OUT=""

# start_host WIDTH HEIGHT [DEPTH]: a new host window; HOST_ID. A line to fd 4 destroys it.
start_host() {
    local fifo=$WORK/host-in-$RANDOM
    HOST_OUT=$(mktemp "$WORK/host-out.XXXXXX")
    mkfifo "$fifo"
    "$WORK/preview_host" "$1" "$2" "$HX" "$HY" ${3:-} <"$fifo" >"$HOST_OUT" &
    HOST_PID=$!
    exec 4>"$fifo"
    wait_until 30 grep -q '^[0-9][0-9]*$' "$HOST_OUT" || fail "the host window did not come up"
    HOST_ID=$(head -1 "$HOST_OUT")
}

# destroy_host: the host destroys its window (and keeps running until stop_host).
destroy_host() {
    echo destroy >&4
    wait_until 30 grep -q destroyed "$HOST_OUT" || fail "the host did not destroy its window"
}

# stop_host: ends the host program (the end of its stdin).
stop_host() {
    exec 4>&-
    if [ -n "$HOST_PID" ]; then wait "$HOST_PID" 2>/dev/null || true; fi
    HOST_PID=""
}
