#!/usr/bin/env bash
# Code and Qt configuration are taken from beside the program only when no one else could have
# put them there. A saver in a folder its group may write to, with a planted mpegdll.so (whose
# constructor would leave a mark) and a planted qt.conf (whose prefix would make Qt abort for
# want of its platform plugin), shows its pictures, loads neither, and says so on stderr. The
# same files in a folder only the owner may write to are used (the control that the planted
# files would have been taken).
source "$(dirname "$0")/show_common.sh"
start_xvfb 320x240
solid_bmp "$WORK/blue.bmp" 320x240 blue

cat >"$WORK/planted.c" <<C
#include <stdio.h>
__attribute__((constructor)) static void planted(void) {
    FILE* f = fopen("$WORK/planted-ran", "w");
    if (f) fclose(f);
}
C
cc -shared -fPIC "$WORK/planted.c" -o "$WORK/mpegdll.so" || fail "cannot build the planted library"

printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=1\n[Pictures]\n%s=1\n[Music]\n%s=1\n' \
    "$WORK/blue.bmp" "$SRC/tests/fixtures/audio/tone-1s.mp3" | new_saver open
cp "$WORK/mpegdll.so" "$WORK/open/"
printf '[Paths]\nPrefix=/nonexistent-vantor-prefix\n' >"$WORK/open/qt.conf"
mkdir "$WORK/open/imageformats"
chmod 775 "$WORK/open"

shown() { shot "$WORK/shown.png" && near "$(pixel "$WORK/shown.png" 160 120)" 0000FF; }
start_saver open VANTOR_AUDIO_SINK=null
wait_until 30 shown || fail "the show did not come up: $(cat "$WORK/open.log")"
wait_until 30 grep -q "not loading $WORK/open/mpegdll.so: $WORK/open can be written by group or others" "$WORK/open.log" ||
    fail "no word on stderr about the planted library: $(cat "$WORK/open.log")"
grep -q "ignoring $WORK/open/qt.conf: $WORK/open can be written by group or others" "$WORK/open.log" ||
    fail "no word on stderr about the planted qt.conf"
grep -q "ignoring Qt plugins beside the program" "$WORK/open.log" ||
    fail "no word on stderr about the plugin folder"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "exit code $SAVER_RC"
[ ! -e "$WORK/planted-ran" ] || fail "the planted library was loaded"
echo "ok: a planted mpegdll.so and qt.conf in a group-writable program folder are not loaded"

# The control: in a folder only its owner may write to, the same library is taken (and the same
# qt.conf would be: Qt aborts for want of its platform plugin).
chmod 755 "$WORK/open"
start_saver open VANTOR_AUDIO_SINK=null
wait_saver_gone 30
[ "$SAVER_RC" != 0 ] || fail "a trusted qt.conf was not used"
rm "$WORK/open/qt.conf"
start_saver open VANTOR_AUDIO_SINK=null
wait_until 30 test -e "$WORK/planted-ran" || fail "a trusted mpegdll.so beside the program was not loaded"
kill -TERM "$SAVER_PID"
wait_saver_gone 20
if grep -q "not loading\|ignoring" "$WORK/open.log"; then fail "trusted files were reported: $(cat "$WORK/open.log")"; fi
echo "ok: the same files in a folder only the owner may write to are used"
