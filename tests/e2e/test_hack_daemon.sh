#!/usr/bin/env bash
# The saver as a hack of the real xscreensaver daemon. The daemon runs under Xvfb as an
# unprivileged user (it runs no hacks as root: nobody through setpriv when the test runs as
# root, else the user running it), with a ~/.xscreensaver that lists the built saver with
# --root and has fading off, and is activated with xscreensaver-command -activate.
#   One monitor: the pictures appear in the daemon's window, no window of ours exists, moving
#   the pointer unblanks and the saver process is gone soon after (the time is printed).
#   Two monitors (xrandr --setmonitor): two hack processes, both drawing, one music stream.
# The saver runs from a folder of its own that the daemon's user can read: the program, its
# settings file (<base name>.002 beside it), the decoder library and the pictures.
# With VANTOR_INSTALLED_HACK=1 (the package test) the installed hack runs instead, as a user has
# it: the daemon finds `vantorscreen` in its hack folder, and the settings are the daemon user's
# own file under ~/.config/vantorscreen/.
source "$(dirname "$0")/show_common.sh"
for tool in xscreensaver xscreensaver-command xwininfo xrandr setpriv; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done

# A folder the daemon's user can read; its home and runtime folder are its own.
HACK=$(mktemp -d /tmp/vantor-hack.XXXXXX)
chmod 755 "$HACK"
DAEMON_PID=""
as_user=()
if [ "$(id -u)" = 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi
owner=$(if [ "$(id -u)" = 0 ]; then echo nobody:nogroup; else id -un; fi)

stop_daemon() {
    if [ -n "$DAEMON_PID" ]; then
        kill "$DAEMON_PID" 2>/dev/null || true
        wait "$DAEMON_PID" 2>/dev/null || true
    fi
    DAEMON_PID=""
    local p
    for p in $(hack_pids); do kill -KILL "$p" 2>/dev/null || true; done
}
trap 'stop_daemon; rm -rf "$HACK"; cleanup' EXIT

INSTALLED=${VANTOR_INSTALLED_HACK:-0}
mkdir -p "$HACK/saver" "$HACK/home"
if [ "$INSTALLED" = 1 ]; then
    [ -x /usr/libexec/xscreensaver/vantorscreen ] || fail "no installed hack"
    SAVER=$(readlink -f /usr/libexec/xscreensaver/vantorscreen)
    HACK_COMMAND=vantorscreen  # found in the daemon's hack folder
    SETTINGS=$HACK/home/.config/vantorscreen/vantorscreen.002
    mkdir -p "$(dirname "$SETTINGS")"
else
    SAVER=$HACK/saver/vantorhack
    HACK_COMMAND=$SAVER
    SETTINGS=$SAVER.002
    cp "$SAVER_BIN" "$SAVER"
    if [ -f "$BUILD/bin/mpegdll.so" ]; then cp "$BUILD/bin/mpegdll.so" "$HACK/saver/"; fi
fi
"$CONVERT" -size 1600x1200 xc:red -type TrueColor "BMP3:$HACK/saver/red.bmp"
"$CONVERT" -size 1600x1200 xc:lime -type TrueColor "BMP3:$HACK/saver/green.bmp"
python3 - "$HACK/saver/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1), w.setsampwidth(2), w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(14000 * math.sin(2 * math.pi * 440 * i / 22050)))
                           for i in range(22050 * 20)))
PY
{
    printf '[Set]\nImageInterval=2\nEffectSpeed2=1\nPlayMusic=1\nLoopMusic=1\n'
    printf '[Pictures]\n%s=1\n%s=1\n' "$HACK/saver/red.bmp" "$HACK/saver/green.bmp"
    printf '[Music]\n%s=1\n' "$HACK/saver/tone.wav"
} >"$SETTINGS"
chmod -R a+rX "$HACK/saver"
# Each hack writes its music to a file of its own, so the test can count the streams.
cat >"$HACK/hack.sh" <<EOF2
#!/bin/sh
VANTOR_AUDIO_SINK=wav:$HACK/music/\$\$.wav exec $HACK_COMMAND "\$@"
EOF2
chmod 755 "$HACK/hack.sh"
mkdir -p "$HACK/music" "$HACK/home" "$HACK/run"
chmod 700 "$HACK/run"
chown -R "$owner" "$HACK/home" "$HACK/run" "$HACK/music"

# The saver's processes: those running this copy of the program.
hack_pids() {
    local p
    for p in /proc/[0-9]*; do
        [ "$(readlink "$p/exe" 2>/dev/null)" = "$SAVER" ] && echo "${p#/proc/}"
    done
    return 0
}
hack_count() { hack_pids | wc -l; }

# start_daemon COMMAND: the daemon with that hack as its one program.
start_daemon() {
    cat >"$HACK/home/.xscreensaver" <<EOF2
mode: one
selected: 0
timeout: 0:30:00
cycle: 0:30:00
lock: False
fade: False
unfade: False
splash: False
dpmsEnabled: False
grabDesktopImages: False
programs: $1
EOF2
    chown "$owner" "$HACK/home/.xscreensaver"
    : >"$WORK/daemon.log"
    "${as_user[@]}" env -i HOME="$HACK/home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
        XDG_RUNTIME_DIR="$HACK/run" VANTOR_AUDIO_SINK=null \
        xscreensaver -no-splash -verbose >"$WORK/daemon.log" 2>&1 </dev/null &
    DAEMON_PID=$!
    wait_until 30 user_command -version || fail "the daemon did not come up: $(cat "$WORK/daemon.log")"
}
user_command() {
    "${as_user[@]}" env -i HOME="$HACK/home" DISPLAY="$DISPLAY" PATH=/usr/bin:/bin \
        xscreensaver-command "$@" >/dev/null 2>&1 </dev/null
}

# The daemon's windows for the hacks, from its log, one per monitor.
hack_windows() { grep -oE 'forked ".*" in pid [0-9]+ on window 0x[0-9a-f]+' "$WORK/daemon.log" | grep -oE '0x[0-9a-f]+$'; }

# Every window on the screen is the daemon's, and its hack windows have no children.
only_daemon_windows() {
    local foreign
    foreign=$(xwininfo -root -tree | grep -E '^ +0x[0-9a-f]+ ' | grep -v '("xscreensaver" "XScreenSaver")' || true)
    [ -z "$foreign" ] || fail "windows that are not the daemon's: $foreign"
    local w
    for w in $(hack_windows); do
        xwininfo -children -id "$w" | grep '^ *0 children' >/dev/null || fail "window $w has children: $(xwininfo -children -id "$w")"
    done
}

# picture_at X Y: true when the screen shows one of the two pictures there.
picture_at() {
    local c
    c=$(pixel "$WORK/shot.png" "$1" "$2")
    near "$c" FF0000 || near "$c" 00FF00
}
shows_pictures() { # shows_pictures X Y...: one screenshot with a picture at every point
    shot "$WORK/shot.png"
    while [ $# -ge 2 ]; do
        picture_at "$1" "$2" || return 1
        shift 2
    done
}

# keep_shot NAME: with VANTOR_E2E_SHOTS=FOLDER, the last screenshot is kept there as NAME.png.
keep_shot() { if [ -n "${VANTOR_E2E_SHOTS:-}" ]; then cp "$WORK/shot.png" "$VANTOR_E2E_SHOTS/hack-$1.png"; fi; }

# ---- One monitor ------------------------------------------------------------------------------
start_xvfb 800x600
start_daemon "$HACK_COMMAND --root"
user_command -activate || fail "xscreensaver-command -activate failed"
wait_until 30 bash -c "[ -n \"\$(grep -oE 'on window 0x[0-9a-f]+' '$WORK/daemon.log')\" ]" ||
    fail "the daemon started no hack: $(tail -20 "$WORK/daemon.log")"
wait_until 30 shows_pictures 400 300 5 5 795 595 ||
    fail "no picture in the daemon's window: $(tail -20 "$WORK/daemon.log")"
keep_shot one
[ "$(hack_count)" = 1 ] || fail "expected one hack process, found $(hack_count)"
only_daemon_windows
echo "ok: the pictures appear in the daemon's window, and no window of ours exists"
# The show goes on: the next picture comes in.
first=$(pixel "$WORK/shot.png" 400 300)
changed() { shot "$WORK/shot.png"; ! near "$(pixel "$WORK/shot.png" 400 300)" "$first" && picture_at 400 300; }
wait_until 30 changed || fail "the show did not go on to the next picture"
echo "ok: the show goes on in the daemon's window"

# A pointer move unblanks; the daemon's window goes and the saver with it.
window=$(hack_windows | tail -1)
pids=$(hack_pids)
alive() { # alive PID...: true while one of them runs (a zombie has ended)
    local p s
    for p in "$@"; do
        s=$(ps -o stat= -p "$p" 2>/dev/null || true)
        if [ -n "$s" ] && [ "${s:0:1}" != Z ]; then return 0; fi
    done
    return 1
}
start_ms=$(date +%s%3N)
unblank_ms=""
gone_ms=""
deadline=$((SECONDS + 30))
step=40
while [ "$SECONDS" -lt "$deadline" ]; do
    if [ -z "$unblank_ms" ]; then
        xdotool mousemove_relative -- "$step" "$step"
        step=$((-step))
        if ! xwininfo -id "$window" 2>/dev/null | grep IsViewable >/dev/null; then unblank_ms=$(date +%s%3N); fi
    fi
    # shellcheck disable=SC2086
    if [ -n "$unblank_ms" ] && ! alive $pids; then
        gone_ms=$(date +%s%3N)
        break
    fi
    # Once unblanked, the saver has a few seconds (it needs a few milliseconds; this machine may
    # be loaded).
    if [ -n "$unblank_ms" ] && [ $(($(date +%s%3N) - unblank_ms)) -gt 5000 ]; then break; fi
    sleep 0.01
done
[ -n "$unblank_ms" ] || fail "moving the pointer did not unblank"
[ -n "$gone_ms" ] || fail "the saver is still running 5 s after the unblank: $(hack_pids)"
[ "$(hack_count)" = 0 ] || fail "a saver process is left: $(hack_pids)"
echo "ok: a pointer move unblanks and the saver is gone: $((gone_ms - unblank_ms)) ms after the daemon's window went, $((gone_ms - start_ms)) ms after the first move"
stop_daemon
kill "$XVFB_PID" 2>/dev/null || true
wait "$XVFB_PID" 2>/dev/null || true
rm -f "$WORK/displayfd"

# ---- Two monitors -----------------------------------------------------------------------------
start_xvfb 1600x600
xrandr --setmonitor LEFT 800/200x600/150+0+0 screen >/dev/null
xrandr --setmonitor RIGHT 800/200x600/150+800+0 none >/dev/null
[ "$(xrandr --listmonitors | head -1)" = "Monitors: 2" ] || fail "xrandr did not make two monitors"
rm -f "$HACK/music/"*.wav
start_daemon "$HACK/hack.sh --root"
user_command -activate || fail "xscreensaver-command -activate failed"
wait_until 30 bash -c "[ \"\$(grep -cE 'on window 0x[0-9a-f]+' '$WORK/daemon.log')\" -ge 2 ]" ||
    fail "the daemon did not start two hacks: $(tail -20 "$WORK/daemon.log")"
wait_until 30 shows_pictures 400 300 1200 300 5 5 1595 595 ||
    fail "not both monitors show pictures: $(tail -20 "$WORK/daemon.log")"
keep_shot two
[ "$(hack_count)" = 2 ] || fail "expected two hack processes, found $(hack_count)"
only_daemon_windows
echo "ok: two monitors, two hack processes, both drawing, no window of ours"
# One music stream: one of the two writes sound, the other has no file at all.
has_sound() { [ "$(find "$HACK/music" -name '*.wav' -size +20k | wc -l)" -ge 1 ]; }
wait_until 30 has_sound || fail "no music was written: $(ls -l "$HACK/music")"
streams=$(find "$HACK/music" -name '*.wav' | wc -l)
[ "$streams" = 1 ] || fail "expected one music stream, found $streams: $(ls -l "$HACK/music")"
echo "ok: one music stream for two hacks"
user_command -deactivate || true
wait_until 30 bash -c "[ \"\$(for p in /proc/[0-9]*; do [ \"\$(readlink \$p/exe 2>/dev/null)\" = '$SAVER' ] && echo x; done | wc -l)\" = 0 ]" ||
    fail "the hacks did not end when the daemon unblanked"
echo "ok: both hacks end when the daemon unblanks"
