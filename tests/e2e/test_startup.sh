#!/usr/bin/env bash
# vantorscreen's start-up: every run mode ends with exit code 0; without a display the show,
# preview and settings modes say so in one line and the password change prints nothing; a second instance, whatever its switch, ends at once without reading anything while
# the first one holds the guard, and a lock file that another user made and holds does not count.
# The settings file is made a FIFO so that reading it blocks: the first instance waits there
# holding the guard, the second must not; a writer's open of the FIFO shows that an instance read
# it.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
cleanup() {
    [ -n "${first:-}" ] && kill "$first" 2>/dev/null || true
    [ -n "${holder:-}" ] && kill "$holder" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$tmp/run" "$tmp/config"
cp "$build/bin/vantorscreen" "$tmp/Saver"
export XDG_RUNTIME_DIR=$tmp/run XDG_CONFIG_HOME=$tmp/config
unset DISPLAY
printf '[Set]\nImageInterval=5\n[Pictures]\n%s/=1\n' "$tmp" > "$tmp/Saver.002"

for args in "/a 1234" "/a 0" "/a x"; do
    # shellcheck disable=SC2086
    out=$(timeout 20 "$tmp/Saver" $args 2>&1) || fail "'$args' ended with $?"
    [ -z "$out" ] || fail "'$args' printed: $out"
done
# No argument, /c (anything after the letter is ignored), and /p without a window are the
# settings dialog.
for args in "" "/c" "/c:1234" "/C" "/p"; do
    # shellcheck disable=SC2086
    out=$(timeout 20 "$tmp/Saver" $args 2>&1) || fail "'$args' ended with $?"
    [ "$out" = "vantorscreen: no display to show the settings on (DISPLAY is not set)" ] ||
        fail "'$args' without a display printed: $out"
done
for args in "/p 1234" "/p 0x1A"; do
    # shellcheck disable=SC2086
    out=$(timeout 20 "$tmp/Saver" $args 2>&1) || fail "'$args' ended with $?"
    [ "$out" = "vantorscreen: no display to show the preview on (DISPLAY is not set)" ] ||
        fail "'$args' without a display printed: $out"
done
for args in "/s" "/S" "-s" "/x"; do
    out=$(timeout 20 "$tmp/Saver" $args 2>&1) || fail "'$args' ended with $?"
    [ "$out" = "vantorscreen: no display to show on (DISPLAY is not set)" ] ||
        fail "'$args' without a display printed: $out"
done

rm "$tmp/Saver.002"
mkfifo "$tmp/Saver.002"
lock=$tmp/run/quorvantscreensaverimage.lock

# wait_until SECONDS COMMAND...: polls the command; false when time runs out.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# holds_lock PID: the process holds an flock (the kernel's lock table says so).
holds_lock() { grep -Eq "FLOCK +ADVISORY +WRITE +$1 " /proc/locks; }
# reads_settings: some instance opens the settings FIFO for reading (a writer's open waits for
# that), and gets a settings file that lets it finish.
reads_settings() { timeout 60 sh -c "printf '[Set]\n' > '$tmp/Saver.002'"; }

"$tmp/Saver" /s &
first=$!
wait_until 60 holds_lock "$first" || fail "the first instance did not take the guard"
for args in "/s" "/c" "" "/p 1234" "/a 1234"; do
    # shellcheck disable=SC2086
    timeout 60 "$tmp/Saver" $args || fail "second instance '$args' ended with $? (it read the settings?)"
done
reads_settings || fail "the first instance did not read its settings file"
wait "$first" || fail "the first instance ended with $?"
first=""

# With the guard free again, an instance does read its settings file.
"$tmp/Saver" /s &
first=$!
reads_settings || fail "an instance without a rival did not read its settings file"
wait "$first" || fail "that instance ended with $?"
first=""

# A lock file of another user, held by that user, neither stops the saver nor counts.
if [ "$(id -u)" = 0 ] && id nobody >/dev/null 2>&1; then
    chmod 755 "$tmp"  # the other user's process must reach its file
    rm -f "$lock"
    : >"$lock"
    chown nobody "$lock"
    setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
        flock --no-fork "$lock" sleep 600 >/dev/null 2>&1 &
    holder=$!
    wait_until 60 holds_lock "$holder" || fail "the other user's process did not take its lock"
    "$tmp/Saver" /s &
    first=$!
    reads_settings || fail "a lock file of another user stopped the saver"
    wait "$first" || fail "the saver beside another user's lock ended with $?"
    first=""
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    [ "$(stat -c %u "$lock")" = 0 ] || fail "the guard did not make a lock file of its own"
    echo "startup: a lock file held by another user does not stop the saver"
fi
echo "startup: every check passed"
