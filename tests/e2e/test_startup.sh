#!/usr/bin/env bash
# vantorscreen's start-up: every run mode ends with exit code 0; without a display the show,
# preview and settings modes say so in one line and the password change prints nothing; a second instance, whatever its switch, ends at once without reading anything while
# the first one holds the guard. The settings file is made a FIFO so that
# reading it blocks: the first instance waits there holding the guard, the second must not.
set -euo pipefail
build=$1
tmp=$(mktemp -d)
cleanup() {
    [ -n "${first:-}" ] && kill "$first" 2>/dev/null || true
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
"$tmp/Saver" /s &
first=$!
sleep 1
kill -0 "$first" 2>/dev/null || fail "the first instance did not wait on its settings file"
for args in "/s" "/c" "" "/p 1234" "/a 1234"; do
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    timeout 5 "$tmp/Saver" $args || fail "second instance '$args' ended with $? (it read the settings?)"
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    [ "$elapsed" -lt 3000 ] || fail "second instance '$args' took ${elapsed} ms"
done
printf '[Set]\n' > "$tmp/Saver.002"   # lets the first instance read and finish
wait "$first" || fail "the first instance ended with $?"
first=""

# With the guard free again, an instance does read its settings file (and so waits on the FIFO).
set +e
timeout 2 "$tmp/Saver" /s
rc=$?
set -e
[ "$rc" -eq 124 ] || fail "an instance without a rival did not read its settings file (rc $rc)"
echo "startup: every check passed"
