#!/usr/bin/env bash
# CPU time of an idle show, run on demand (never by ctest):
#   bench/idle_cpu.sh BUILD [SECONDS] [MONITOR COUNTS]
# For each monitor count (default "1 2 3") it starts a private Xvfb as wide as that many
# 1920x1080 monitors side by side, makes the monitors with xrandr --setmonitor, and runs the
# built saver in show mode with one picture and ImageInterval 30: after the first transition
# nothing on screen changes. Once that transition has finished (VANTOR_STATS says so) it reads
# the saver's user and system CPU time from /proc/PID/stat, waits SECONDS (default 20) and reads
# it again. Prints the CPU milliseconds spent while idle per monitor count.
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/idle_cpu.sh BUILD [SECONDS] [MONITOR COUNTS]}" && pwd)
SECONDS_TO_RUN=${2:-20}
COUNTS=${3:-1 2 3}
MON_W=1920
MON_H=1080

work=$(mktemp -d /tmp/vantor-idle-cpu.XXXXXX)
xvfb=""
saver=""
stop_all() {
    [ -n "$saver" ] && kill -KILL "$saver" 2>/dev/null || true
    [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    saver=""
    xvfb=""
}
cleanup() {
    stop_all
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/config"
"$BUILD/bin/vantorfx" demo-pictures "$work/demo" >/dev/null 2>&1 </dev/null
picture=$(ls "$work"/demo/*.jpg | head -1)
convert "$picture" -resize "${MON_W}x${MON_H}!" -quality 92 "$work/picture.jpg"
cp "$BUILD/bin/vantorscreen" "$work/idle"
cat >"$work/idle.002" <<INI
[Set]
ImageInterval=30
EffectSpeed2=1
PlayMusic=0
KeyboardPress=1
MousePress=1
[Caption]
Position=0
[Pictures]
$work/picture.jpg=1
INI

# User plus system CPU time of a process in milliseconds.
cpu_ms() {
    awk -v tick="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / tick) }' "/proc/$1/stat"
}

for count in $COUNTS; do
    fifo=$work/displayfd-$count
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "$((MON_W * count))x${MON_H}x24" -noreset -nolisten tcp \
        3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 20 number <"$fifo"
    export DISPLAY=:$number
    if [ "$count" -gt 1 ]; then
        for ((m = 0; m < count; m++)); do
            name=MON$m
            [ "$m" = 0 ] && name=PRIMARY
            xrandr --setmonitor "$name" "${MON_W}/500x${MON_H}/280+$((m * MON_W))+0" \
                "$([ "$m" = 0 ] && echo screen || echo none)" >/dev/null
        done
    fi
    run=$work/run-$count
    mkdir -p "$run"
    chmod 700 "$run"
    rm -f "$work/stats.txt"
    XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$run VANTOR_STATS=$work/stats.txt \
        "$work/idle" /s </dev/null >"$work/saver-$count.log" 2>&1 &
    saver=$!
    # Wait (up to a minute) for the first transition to finish, then a moment for the
    # mirrors' last copy.
    for _ in $(seq 600); do
        [ -s "$work/stats.txt" ] && break
        sleep 0.1
    done
    [ -s "$work/stats.txt" ] || { echo "$count monitors: no transition finished" >&2; exit 1; }
    sleep 1
    before=$(cpu_ms "$saver")
    sleep "$SECONDS_TO_RUN"
    after=$(cpu_ms "$saver")
    echo "$count monitor(s): $((after - before)) ms CPU in ${SECONDS_TO_RUN} s of idle show"
    kill -TERM "$saver"
    wait "$saver" || true
    saver=""
    stop_all
done
