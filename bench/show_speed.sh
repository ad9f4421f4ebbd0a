#!/usr/bin/env bash
# Frame time of the real show on a real X server, run on demand (never by ctest):
#   bench/show_speed.sh BUILD [WIDTHxHEIGHT] [SECONDS] [STYLES]
# Runs the built saver in show mode under a private Xvfb of the given size (default 3840x2160)
# for the given time (default 60 s) with speed 1 (Step 10, Delay 1), a transition a second
# (ImageInterval 1) and the demo pictures scaled to fill the screen, with VANTOR_STATS on. It
# prints the median frame (composition until the frame is with the X server) over every frame of
# each route of the style table (rectangle, region, direct, catalogue; the route= field of the
# statistics), each with the composition and paint means behind it and the slowest transition's
# median frame. STYLES (default: every style) is the saver's useeffects list, numbers and
# ranges ("5,58-60"). The show runs with VANTOR_FULL_PAINT=alternate: every other transition sends
# its frames whole, the others only what changed since the frame before, so both ways are
# measured in one run under the same conditions; it prints both and the ratio of the median
# frames, changed-only over whole.
set -euo pipefail

BUILD=$(cd "${1:?usage: bench/show_speed.sh BUILD [WIDTHxHEIGHT] [SECONDS] [STYLES]}" && pwd)
SIZE=${2:-3840x2160}
SECONDS_TO_RUN=${3:-60}
STYLES=${4:-1-150}

work=$(mktemp -d /tmp/vantor-show-speed.XXXXXX)
xvfb=""
saver=""
cleanup() {
    [ -n "$saver" ] && kill -KILL "$saver" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/pictures" "$work/demo" "$work/config" "$work/run"
chmod 700 "$work/run"
"$BUILD/bin/vantorfx" demo-pictures "$work/demo" >/dev/null </dev/null
for f in "$work"/demo/*.jpg; do
    convert "$f" -resize "${SIZE}!" -quality 92 "$work/pictures/$(basename "$f")"
done
cp "$BUILD/bin/vantorscreen" "$work/speed"
# useeffects is a comma list with a comma after every number: expand the ranges.
effects=$(python3 -c '
import sys
out = []
for item in sys.argv[1].split(","):
    low, _, high = item.partition("-")
    out += range(int(low), int(high or low) + 1)
print("".join(f"{n}," for n in out))' "$STYLES")
cat >"$work/speed.002" <<INI
[Set]
ImageSequence=2
ImageInterval=1
EffectSpeed2=1
UseEffects=$effects
KeyboardPress=1
MousePress=1
[Caption]
Position=0
[Pictures]
$work/pictures/=1
INI

fifo=$work/displayfd
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 "${SIZE}x24" -noreset -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <"$fifo"

DISPLAY=:$number XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run \
    VANTOR_STATS=$work/stats.txt VANTOR_FULL_PAINT=alternate "$work/speed" /s </dev/null \
    >"$work/saver.log" 2>&1 &
saver=$!
sleep "$SECONDS_TO_RUN"
kill -TERM "$saver"
wait "$saver" || true
saver=""
[ -s "$work/stats.txt" ] || { echo "no transition finished" >&2; exit 1; }

python3 - "$work/stats.txt" "$SIZE" <<'PY'
import statistics, sys
rows = []
for line in open(sys.argv[1]):
    fields = dict(part.split("=", 1) for part in line.split(" picture=")[0].split())
    frames = [float(f) for f in fields.pop("frames").split(",") if f]
    route = fields.pop("route", "")
    row = {k: float(v) for k, v in fields.items()}
    row["route"] = route
    row["frames"] = frames
    rows.append(row)
runs = {"changed only": [r for r in rows if not r["full"]],
        "whole frames": [r for r in rows if r["full"]]}
medians = {}
print(f"{sys.argv[2]}:")
for mode, rows in runs.items():
    print(f" {mode}: {len(rows)} transitions")
    for name in ("rectangle", "region", "direct", "catalogue"):
        group = [r for r in rows if r["route"] == name and r["steps"] > 1]
        if not group:
            continue
        frames = [f for r in group for f in r["frames"]]
        mean = lambda key: statistics.mean(r[key] for r in group)
        medians[(mode, name)] = statistics.median(frames)
        print(f"  {name:17} {len(group):3} transitions {len(frames):4} frames"
              f"  median frame {statistics.median(frames):6.2f} ms"
              f"  (compose mean {mean('compose_mean'):5.2f}, paint mean {mean('paint_mean'):5.2f})"
              f"  slowest transition's median {max(r['frame_median'] for r in group):6.2f} ms")
for name in ("rectangle", "region", "direct", "catalogue"):
    a, b = medians.get(("changed only", name)), medians.get(("whole frames", name))
    if a and b:
        print(f" {name:17} median frame, changed only / whole: {a / b:5.2f}")
PY
