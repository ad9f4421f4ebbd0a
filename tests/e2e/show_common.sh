# Shared by the show's end-to-end scripts (tests/e2e/test_show_*.sh), sourced with the build and
# source folders as arguments. Each script gets a private work folder and, when it asks for one,
# its own Xvfb (-noreset, a free display number chosen by the server itself). A saver under test
# is a copy of the built vantorscreen in a folder of its own with its settings file beside it,
# and runs with its own runtime and configuration folders, so scripts may run side by side.
set -euo pipefail

BUILD=$(cd "$1" && pwd)
SRC=$(cd "$2" && pwd)
SAVER_BIN=$BUILD/bin/vantorscreen
VANTORFX=$BUILD/bin/vantorfx
CONVERT=/usr/bin/convert
WORK=$(mktemp -d /tmp/vantor-show-e2e.XXXXXX)
XVFB_PID=""
WM_PID=""
SAVER_PID=""
SAVER_RC=""
export XDG_CONFIG_HOME=$WORK/config
mkdir -p "$XDG_CONFIG_HOME"
unset VANTOR_STATS

cleanup() {
    if [ -n "$SAVER_PID" ] && kill -0 "$SAVER_PID" 2>/dev/null; then kill -KILL "$SAVER_PID" 2>/dev/null || true; fi
    if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; fi
    if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

for tool in Xvfb xdotool xwd "$CONVERT"; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps)"
done
[ -x "$SAVER_BIN" ] || fail "no saver at $SAVER_BIN"

# require_test_hooks: a script that brings its own PAM service needs a build that reads it
# (configured with -DVANTOR_TEST_HOOKS=ON, as scripts/test does); elsewhere it is skipped.
require_test_hooks() {
    if [ "${VANTOR_TEST_HOOKS:-0}" != 1 ]; then
        echo "skipped: this build ignores VANTOR_PAM_* (configure with -DVANTOR_TEST_HOOKS=ON)"
        exit 77
    fi
}

# start_xvfb WIDTHxHEIGHT [DEPTH]: a private X server (depth 24 unless given); sets DISPLAY.
start_xvfb() {
    local fifo=$WORK/displayfd
    rm -f "$fifo"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${1}x${2:-24}" -noreset -nolisten tcp 3>"$fifo" >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    local number
    read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
    export DISPLAY=":$number"
}

# start_openbox: a real window manager on the test's display; waits until it manages windows.
start_openbox() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps)"
    openbox --sm-disable --config-file /dev/null >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_until 20 bash -c 'wmctrl -m 2>/dev/null | grep -q "^Name: Openbox"' || fail "openbox did not start"
}
stop_openbox() {
    kill "$WM_PID" 2>/dev/null || true
    wait "$WM_PID" 2>/dev/null || true
    WM_PID=""
}

# password_service PASSWORD: the per-user store asks for a password, and the PAM service
# vantor-e2e in $WORK/pam accepts only this one (pam_exec hands the typed password to a script
# that compares it). Savers started with PAM_ENV use that service.
password_service() {
    mkdir -p "$WORK/pam" "$XDG_CONFIG_HOME/quorvant"
    printf '%s' "$1" >"$WORK/expected"
    printf '#!/bin/sh\nexec cmp -s - "%s"\n' "$WORK/expected" >"$WORK/check.sh"
    chmod 700 "$WORK/check.sh"
    echo "auth required pam_exec.so expose_authtok quiet $WORK/check.sh" >"$WORK/pam/vantor-e2e"
    printf '[Control Panel\\desktop]\nScreenSaveUsePassword=1\n' >"$XDG_CONFIG_HOME/quorvant/registry.ini"
    PAM_ENV=(VANTOR_PAM_CONFDIR="$WORK/pam" VANTOR_PAM_SERVICE=vantor-e2e)
}
no_password() { rm -f "$XDG_CONFIG_HOME/quorvant/registry.ini"; }
dialog_shown() { [ -n "$(xdotool search --onlyvisible --name '^Vantorscreen password$' 2>/dev/null)" ]; }
dialog_gone() { ! dialog_shown; }

# new_saver NAME: a saver copy in $WORK/NAME/ with its settings file from stdin.
new_saver() {
    mkdir -p "$WORK/$1"
    cp "$SAVER_BIN" "$WORK/$1/$1"
    cat >"$WORK/$1/$1.002"
}

# start_saver NAME [VAR=VALUE...]: runs the saver in show mode in the background; SAVER_PID.
start_saver() {
    local name=$1
    shift
    local run=$WORK/run-$name-$RANDOM
    mkdir -m 700 -p "$run"
    env XDG_RUNTIME_DIR="$run" "$@" "$WORK/$name/$name" /s >"$WORK/$name.log" 2>&1 &
    SAVER_PID=$!
}

# True while the saver process lives (a finished child that was not waited for does not count).
saver_running() {
    local state
    state=$(ps -o stat= -p "$SAVER_PID" 2>/dev/null || true)
    [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# wait_until SECONDS COMMAND...: polls the command every 0.1 s; false when time runs out.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

# wait_saver_gone SECONDS: the saver must end in time; SAVER_RC gets its exit code.
wait_saver_gone() {
    wait_until "$1" bash -c "! { s=\$(ps -o stat= -p $SAVER_PID); [ -n \"\$s\" ] && [ \"\${s:0:1}\" != Z ]; }" ||
        fail "the saver is still running after $1 s"
    SAVER_RC=0
    wait "$SAVER_PID" || SAVER_RC=$?
    SAVER_PID=""
}

# still_running SECONDS WHAT: the saver must still run after the given time.
still_running() {
    sleep "$1"
    saver_running || fail "the saver ended after $2"
}

# The saver's full-screen window, once it is mapped.
show_window() { xdotool search --onlyvisible --name '^Vantorscreen$' 2>/dev/null | head -1; }
wait_window() { wait_until 60 bash -c '[ -n "$(xdotool search --onlyvisible --name "^Vantorscreen$" 2>/dev/null)" ]' || fail "no show window"; }

# shot FILE: a screenshot of the whole screen as PNG.
shot() { xwd -root -silent | "$CONVERT" xwd:- "$1"; }

# pixel FILE X Y: the colour there as RRGGBB.
pixel() {
    "$CONVERT" "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -1 | sed -E 's/.*#([0-9A-Fa-f]{6}).*/\1/' | tr a-f A-F
}

# near RRGGBB RRGGBB: every channel within 24.
near() {
    local a=$1 b=$2 i
    for i in 0 2 4; do
        local d=$((16#${a:i:2} - 16#${b:i:2}))
        [ "${d#-}" -le 24 ] || return 1
    done
}

# expect_pixel FILE X Y RRGGBB WHAT
expect_pixel() {
    local got
    got=$(pixel "$1" "$2" "$3")
    near "$got" "$4" || fail "$5: pixel ($2,$3) is $got, expected $4"
}

# solid_bmp FILE WIDTHxHEIGHT COLOUR: a picture of one colour in exact 24-bit BMP form.
solid_bmp() { "$CONVERT" -size "$2" "xc:$3" -type TrueColor "BMP3:$1"; }

# The small X client that reports the pointer image and the screen-saver state.
probe() {
    if [ ! -x "$WORK/show_probe" ]; then
        cc -O1 "$SRC/tests/e2e/show_probe.c" -o "$WORK/show_probe" -lX11 -lXfixes -lXss ||
            fail "cannot build the probe"
    fi
    "$WORK/show_probe" "$@"
}
