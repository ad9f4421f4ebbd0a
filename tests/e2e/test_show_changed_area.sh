#!/usr/bin/env bash
# Frames send only what changed since the frame before; the screen must end up the same as when
# every frame is sent whole (VANTOR_FULL_PAINT=1). For styles of each family the show brings in
# two pictures, is frozen (SIGSTOP) once the second transition has finished, and the screenshots
# of both modes are compared pixel for pixel. That every single frame matches the composed frame
# is the unit test ChangedArea.TheScreenMatchesEveryFrameOfEveryFamily.
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480

"$CONVERT" -size 600x440 gradient:red-blue -swirl 180 -type TrueColor "BMP3:$WORK/a.bmp"
"$CONVERT" -size 440x600 gradient:yellow-green -rotate 90 -swirl -240 -type TrueColor "BMP3:$WORK/b.bmp"

lines() { [ -f "$1" ] && wc -l <"$1" || echo 0; }

# final_screen STYLE MODE [VAR=VALUE...]: screenshot after the second transition.
final_screen() {
    local style=$1 mode=$2
    shift 2
    local name=s${style}${mode}
    printf '[Set]\nImageSequence=0\nImageInterval=3\nEffectSpeed2=1\nPlayMusic=0\nUseEffects=%s,\n' \
        "$style" >"$WORK/settings"
    printf '[Caption]\nPosition=0\n[Pictures]\n%s=1\n%s=1\n' "$WORK/a.bmp" "$WORK/b.bmp" >>"$WORK/settings"
    new_saver "$name" <"$WORK/settings"
    local stats=$WORK/$name.stats
    start_saver "$name" VANTOR_STATS="$stats" "$@"
    wait_until 60 bash -c "[ \$( [ -f '$stats' ] && wc -l <'$stats' || echo 0) -ge 2 ]" ||
        fail "style $style ($mode): the second transition did not finish"
    kill -STOP "$SAVER_PID"
    shot "$WORK/$name.png"
    kill -CONT "$SAVER_PID"
    kill -TERM "$SAVER_PID"
    wait_saver_gone 20
    [ "$(lines "$stats")" -eq 2 ] || fail "style $style ($mode): a third transition began before the shot"
}

expected=$(pixel "$WORK/b.bmp" 300 220)
for style in 5 43 60 84 123 136; do
    final_screen "$style" changed
    final_screen "$style" whole VANTOR_FULL_PAINT=1
    expect_pixel "$WORK/s${style}changed.png" 320 240 "$expected" "style $style"
    a=$("$CONVERT" "$WORK/s${style}changed.png" rgb:- | md5sum)
    b=$("$CONVERT" "$WORK/s${style}whole.png" rgb:- | md5sum)
    [ "$a" = "$b" ] || fail "style $style: the screen differs from the one of whole frames"
    echo "ok: style $style ends on the same screen with changed-only and whole frames"
done
