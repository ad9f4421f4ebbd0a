#!/usr/bin/env bash
# vantorfx frame, gallery and bench from the command line: a frame composed from two small BMP
# pictures has the geometry of its style, pictures of different sizes and bad options fail with
# one line, the gallery writes a PNG sheet, and bench --json prints the documented object.
set -euo pipefail
build=$1
fx="$build/bin/vantorfx"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Pictures whose pixels encode their column: blue = x, green = y, red = 0 (old) or 200 (new).
python3 - "$work" <<'PY'
import struct, sys
def bmp(path, w, h, red):
    row = (w * 3 + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            line += bytes((x, y, red))
        data += line + bytes(row - len(line))
    head = b'BM' + struct.pack('<IHHI', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 24, 0, len(data), 3780, 3780, 0, 0)
    open(path, 'wb').write(head + info + data)
d = sys.argv[1]
bmp(d + '/old.bmp', 20, 10, 0)
bmp(d + '/new.bmp', 20, 10, 200)
bmp(d + '/small.bmp', 10, 10, 200)
PY

check_frame() {  # check_frame STYLE PROGRESS EXPECTED-PYTHON-EXPR(x, y) -> (blue, green, red)
    "$fx" frame --style "$1" --progress "$2" "$work/old.bmp" "$work/new.bmp" "$work/out.bmp"
    python3 - "$work/out.bmp" "$3" <<'PY'
import struct, sys
b = open(sys.argv[1], 'rb').read()
assert b[:2] == b'BM', 'not a BMP'
off, = struct.unpack_from('<I', b, 10)
w, h, planes, bits = struct.unpack_from('<iiHH', b, 18)
assert (w, h, bits) == (20, 10, 24), (w, h, bits)
row = (w * 3 + 3) & ~3
for y in range(h):
    for x in range(w):
        p = off + (h - 1 - y) * row + 3 * x
        got = tuple(b[p:p + 3])
        want = eval(sys.argv[2])
        assert got == want, f'({x},{y}): got {got}, want {want}'
PY
}

# Style 3 at 50: X = 10, D = (10, 0, 30, 10): the new picture's columns 0..9 fill columns 10..19.
check_frame 3 50 '(x - 10, y, 200) if x >= 10 else (x, y, 0)'
# Style 7 at 50: columns 0..9 stretched onto (0, 0, 30, 10): column x shows x * 10 // 30.
check_frame 7 50 '(x * 10 // 30, y, 200)'
# Style 12 at 0: only the first piece, one column wide.
check_frame 12 0 '(x, y, 200) if x == 0 else (x, y, 0)'
# Progress 100 shows the new picture whatever the style; style 0 shows it at once.
check_frame 116 100 '(x, y, 200)'
check_frame 0 30 '(x, y, 200)'

expect_failure() {  # expect_failure TEXT ARGS...
    local text=$1; shift
    if "$fx" "$@" 2>"$work/err"; then echo "expected failure: $*"; exit 1; fi
    grep -qF -- "$text" "$work/err" || { echo "unexpected message: $(cat "$work/err")"; exit 1; }
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "more than one line: $(cat "$work/err")"; exit 1; }
}
expect_failure "must be of one size" frame --style 1 --progress 5 "$work/old.bmp" "$work/small.bmp" "$work/o.bmp"
expect_failure "missing.bmp" frame --style 1 --progress 5 "$work/missing.bmp" "$work/new.bmp" "$work/o.bmp"
expect_failure "--style must be 0..150" frame --style 151 --progress 5 "$work/old.bmp" "$work/new.bmp" "$work/o.bmp"
expect_failure "--progress is required" gallery "$work/g.png"

QT_QPA_PLATFORM=offscreen "$fx" gallery --progress 30 --size 48x27 "$work/g.png"
python3 -c "import sys; b=open(sys.argv[1],'rb').read(); assert b[:8]==b'\x89PNG\r\n\x1a\n' and len(b)>5000" "$work/g.png"

"$fx" bench --size 64x36 --styles 1-3,118 --step 25 --json >"$work/bench.json"
python3 - "$work/bench.json" <<'PY'
import json, sys
o = json.load(open(sys.argv[1]))
assert (o['width'], o['height'], o['step']) == (64, 36, 25), o
assert o['floor_ms'] > 0
assert [s['style'] for s in o['styles']] == [1, 2, 3, 118]
assert o['styles'][3]['name'] == 'Fade'
for s in o['styles']:
    assert set(s) == {'style', 'name', 'median_ms', 'ratio'} and s['median_ms'] > 0 and s['ratio'] > 0
PY
echo "vantorfx frame, gallery, bench: ok"
