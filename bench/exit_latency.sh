#!/usr/bin/env bash
# How soon the show ends on SIGTERM while a large picture is being decoded, run on demand (never
# by ctest):
#   bench/exit_latency.sh BUILD [TRIALS]
# Makes a 8000 x 6000 JPEG (48 megapixels, a decode of over 100 milliseconds) and runs the
# built saver in show mode on a private 1920x1080 Xvfb with that picture twice in its list and
# ImageInterval 1, so nearly every tick decodes it. Each trial starts a saver, waits until its
# "picture load" thread exists (a decode is under way), sends SIGTERM and times the exit.
# Prints each trial's milliseconds and the largest.
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/exit_latency.sh BUILD [TRIALS]}" && pwd)
TRIALS=${2:-10}

work=$(mktemp -d /tmp/vantor-exit-latency.XXXXXX)
xvfb=""
saver=""
cleanup() {
    [ -n "$saver" ] && kill -KILL "$saver" 2>/dev/null || true
    [ -n "$xvfb" ] && { kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT

"$BUILD/bin/vantorfx" demo-pictures "$work/demo" >/dev/null 2>&1 </dev/null
picture=$(ls "$work"/demo/*.jpg | head -1)
convert "$picture" -resize '8000x6000!' -attenuate 0.3 +noise Gaussian -quality 90 "$work/a.jpg"
cp "$work/a.jpg" "$work/b.jpg"
cp "$BUILD/bin/vantorscreen" "$work/latency"
cat >"$work/latency.002" <<INI
[Set]
ImageInterval=1
EffectSpeed2=1
PlayMusic=0
[Caption]
Position=0
[Pictures]
$work/a.jpg=1
$work/b.jpg=1
INI

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$work/displayfd" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <"$work/displayfd"
export DISPLAY=:$number
mkdir -m 700 -p "$work/run" "$work/config"

loading() { grep -qx "picture load" /proc/"$1"/task/*/comm 2>/dev/null; }

worst=0
for ((t = 1; t <= TRIALS; t++)); do
    XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run "$work/latency" /s </dev/null \
        >"$work/saver.log" 2>&1 &
    saver=$!
    seen=0
    for _ in $(seq 20000); do
        if loading "$saver"; then seen=1; break; fi
        sleep 0.001
    done
    [ "$seen" = 1 ] || { echo "trial $t: no decode seen" >&2; exit 1; }
    sleep "0.0$((RANDOM % 10))"  # somewhere inside the decode
    loading "$saver" || { kill -KILL "$saver"; wait "$saver" 2>/dev/null || true; saver=""; ((t--)); continue; }
    start=$(date +%s%N)
    kill -TERM "$saver"
    wait "$saver" || true
    ms=$((($(date +%s%N) - start) / 1000000))
    saver=""
    echo "trial $t: exit ${ms} ms after SIGTERM during a decode"
    [ "$ms" -gt "$worst" ] && worst=$ms
done
echo "largest: ${worst} ms"
