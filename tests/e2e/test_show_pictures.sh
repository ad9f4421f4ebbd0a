#!/usr/bin/env bash
# What the show puts on the screen: the first picture shortly after the start, the background
# alone before each transition with ClearOldImage, scrambled pictures shown from memory, and a
# show that goes on when a picture vanishes, is broken or is a FIFO.
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480
for c in red lime blue; do solid_bmp "$WORK/$c.bmp" 640x480 "$c"; done

fast() { printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\nImageSequence=0\n'; }

# --- the first picture
{ fast; printf '[Pictures]\n%s=1\n' "$WORK/red.bmp"; } | new_saver first
start_saver first
first_shown() { shot "$WORK/first.png" && near "$(pixel "$WORK/first.png" 320 240)" FF0000; }
wait_until 30 first_shown || fail "the first picture did not appear"
echo "ok: the first picture appears"
kill -TERM "$SAVER_PID"
wait_saver_gone 20

# --- ClearOldImage: the second transition (style 5, revealing from the left) starts from the
# background (blue) instead of the first picture (red).
right_of_second() {  # right_of_second NAME: the right edge while the second picture comes in
    start_saver "$1"
    local deadline=$((SECONDS + 60)) left right
    while [ "$SECONDS" -lt "$deadline" ]; do
        shot "$WORK/$1.png"
        left=$(pixel "$WORK/$1.png" 5 240)
        right=$(pixel "$WORK/$1.png" 635 240)
        if near "$left" 00FF00 && ! near "$right" 00FF00; then
            kill -TERM "$SAVER_PID"
            wait_saver_gone 20
            echo "$right"
            return
        fi
        sleep 0.1
    done
    fail "$1: never caught the second transition"
}
clearing() {
    printf '[Set]\nImageInterval=1\nEffectSpeed2=4\nPlayMusic=0\nImageSequence=0\n'
    printf 'useeffects=5,\nBackgroundColor=16711680\nClearOldImage=%s\n' "$1"
    printf '[Pictures]\n%s=1\n%s=1\n' "$WORK/red.bmp" "$WORK/lime.bmp"
}
clearing 0 | new_saver keep
clearing 1 | new_saver clear
kept=$(right_of_second keep)
near "$kept" FF0000 || fail "without ClearOldImage the old picture should stay: $kept"
cleared=$(right_of_second clear)
near "$cleared" 0000FF || fail "with ClearOldImage the background should show: $cleared"
echo "ok: ClearOldImage shows the background alone before the transition"

# --- scrambled pictures, unscrambled in memory: nothing is written, even where the program's
# folder is read-only; a FIFO in the list fails at once and the show goes on to the next picture.
mkdir -p "$WORK/scrambled"
"$VANTORFX" scramble "$WORK/lime.bmp" "$WORK/scrambled/lime.bmp"
cmp -s "$WORK/lime.bmp" "$WORK/scrambled/lime.bmp" && fail "scrambling left the file as it was"
mkfifo "$WORK/scrambled/pipe.bmp"
{ fast; echo ImageEncrypt=1; printf '[Pictures]\n%s=1\n%s=1\n' "$WORK/scrambled/pipe.bmp" "$WORK/scrambled/lime.bmp"; } |
    new_saver secret
chmod 555 "$WORK/secret"
before=$(ls -A "$WORK/secret" "$WORK/scrambled")
start_saver secret VANTOR_STATS="$WORK/secret.stats"
scrambled_shown() { shot "$WORK/secret.png" && near "$(pixel "$WORK/secret.png" 320 240)" 00FF00; }
wait_until 30 scrambled_shown || fail "the scrambled picture after the FIFO was not shown"
wait_until 30 bash -c "[ \$(wc -l <'$WORK/secret.stats') -ge 3 ]" || fail "the show stopped at the FIFO"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "SIGTERM with a FIFO in the list: exit code $SAVER_RC"
chmod 755 "$WORK/secret"
[ "$(ls -A "$WORK/secret" "$WORK/scrambled")" = "$before" ] || fail "the show wrote a file: $(ls -A "$WORK/secret")"
"$VANTORFX" unscramble "$WORK/scrambled/lime.bmp" "$WORK/back.bmp"
cmp -s "$WORK/lime.bmp" "$WORK/back.bmp" || fail "unscramble did not restore the picture"
echo "ok: a scrambled picture is shown from memory past a FIFO, nothing is written, SIGTERM ends it"

# --- a picture that vanishes mid-show, one that is broken and one that is missing from the
# start; with VANTOR_LOG=stderr the saver says why each was not shown, and which setting it
# could not read.
cp "$WORK/lime.bmp" "$WORK/going.bmp"
head -c 3000 /dev/urandom >"$WORK/broken.jpg"
mkfifo "$WORK/pipe.bmp"
{
    fast
    printf '[Caption]\nFontSize=big\n[Pictures]\n'
    printf '%s=1\n' "$WORK/red.bmp" "$WORK/going.bmp" "$WORK/broken.jpg" "$WORK/absent.jpg" "$WORK/pipe.bmp"
} | new_saver gaps
start_saver gaps VANTOR_STATS="$WORK/gaps.stats" VANTOR_LOG=stderr
wait_until 30 test -s "$WORK/gaps.stats" || fail "no first transition"
rm "$WORK/going.bmp"
wait_until 60 bash -c "[ \$(wc -l <'$WORK/gaps.stats') -ge 5 ]" ||
    fail "the show stopped: $(cat "$WORK/gaps.stats")"
logged() { grep -q -- "$1" "$WORK/gaps.log"; }
for line in "picture skipped: $WORK/going.bmp: not found" "picture skipped: $WORK/broken.jpg: " \
    "left out: not found" "FontSize=big is not a number"; do
    wait_until 20 logged "$line" || fail "no log line '$line' in: $(cat "$WORK/gaps.log")"
done
saver_running || fail "the saver ended by itself"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "exit code $SAVER_RC"
echo "ok: a vanished, a broken and a FIFO picture do not stop the show, and the log says why"
