#!/usr/bin/env bash
# The runner's choices as the saver makes them, read from its frame statistics (VANTOR_STATS):
# the three picture orders, ImageInterval 0, the splash picture, and the transition style drawn
# from a picture's "effects" entry or from useeffects. Several savers run side by side on one
# display, each with its own statistics file.
source "$(dirname "$0")/show_common.sh"
start_xvfb 640x480
for c in red green blue; do solid_bmp "$WORK/$c.bmp" 320x240 "$c"; done
solid_bmp "$WORK/splash.bmp" 320x240 white

base() {  # base ORDER [INTERVAL]: the [Set] keys of a fast show
    printf '[Set]\nImageInterval=%s\nEffectSpeed2=1\nPlayMusic=0\nImageSequence=%s\n' "${2:-1}" "$1"
}
pictures() { printf '[Pictures]\n'; for c in "$@"; do printf '%s=1\n' "$WORK/$c.bmp"; done; }

pids=()
run() {  # run NAME: starts the saver NAME (settings already written) with statistics
    start_saver "$1" VANTOR_STATS="$WORK/$1.stats"
    pids+=("$SAVER_PID")
}

{ base 0; pictures red green blue; } | new_saver inorder; run inorder
{ base 1; pictures red green; } | new_saver random; run random
{ base 2; pictures red green blue; } | new_saver shuffled; run shuffled
{ base 0 0; pictures red green blue; } | new_saver still; run still
{ base 0; echo ShowSplash=1; echo "SplashImage=$WORK/splash.bmp"; pictures red green; } |
    new_saver splash; run splash
{ base 0; echo ShowSplash=1; echo "SplashImage=$WORK/nosplash.bmp"; pictures red green; } |
    new_saver nosplash; run nosplash
{ base 0; echo 'useeffects=77,'; pictures red green blue
  printf '[effects]\nred.bmp=12,13\ngreen.bmp=\n'; } | new_saver effects; run effects

# Run until every saver has shown enough (the one with ImageInterval 0 stays at one).
enough() {
    local n
    for n in inorder random shuffled splash effects; do
        [ -s "$WORK/$n.stats" ] && [ "$(wc -l <"$WORK/$n.stats")" -ge 4 ] || return 1
    done
    [ -s "$WORK/still.stats" ] && [ -s "$WORK/nosplash.stats" ] && [ "$(wc -l <"$WORK/nosplash.stats")" -ge 2 ]
}
wait_until 120 enough || fail "the savers did not show four transitions each in 120 s"
for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
for pid in "${pids[@]}"; do wait "$pid" || fail "a saver ended with exit code $?"; done
SAVER_PID=""

# The pictures (or styles) of a statistics file, one per line, as one text.
seq_of() { sed -E 's/.*picture=//' "$WORK/$1.stats" | tr '\n' ' '; }
styles_of() { sed -E 's/^style=([0-9]+) .*picture=(.*)$/\2:\1/' "$WORK/$1.stats" | tr '\n' ' '; }
count() { wc -l <"$WORK/$1.stats"; }

for n in inorder random shuffled splash effects; do
    [ "$(count $n)" -ge 4 ] || fail "$n: only $(count $n) transitions: $(seq_of $n)"
done

read -ra s <<<"$(seq_of inorder)"
order=(red.bmp green.bmp blue.bmp)
for ((i = 0; i < ${#s[@]}; i++)); do
    [ "${s[i]}" = "${order[i % 3]}" ] || fail "in order: ${s[*]}"
done
echo "ok: list order: ${s[*]}"

read -ra r <<<"$(seq_of random)"
for ((i = 1; i < ${#r[@]}; i++)); do
    [ "${r[i]}" != "${r[i - 1]}" ] || fail "random order repeated a picture: ${r[*]}"
done
echo "ok: random order with two pictures alternates: ${r[*]}"

read -ra s <<<"$(seq_of shuffled)"
[ "$(printf '%s\n' "${s[@]:0:3}" | sort -u | wc -l)" = 3 ] || fail "shuffled: ${s[*]}"
for ((i = 3; i < ${#s[@]}; i++)); do
    [ "${s[i]}" = "${s[i - 3]}" ] || fail "shuffled order does not repeat its cycle: ${s[*]}"
done
echo "ok: shuffled order keeps one permutation: ${s[*]}"

[ "$(count still)" = 1 ] || fail "ImageInterval 0 ran $(count still) transitions"
echo "ok: ImageInterval 0 stays on the first picture"

read -ra p <<<"$(styles_of splash)"
[ "${p[0]}" = splash.bmp:0 ] && [[ "${p[1]}" == red.bmp:* ]] ||
    fail "splash: ${p[*]}"
[[ "$(seq_of nosplash)" == "red.bmp green.bmp "* ]] || fail "missing splash: $(seq_of nosplash)"
echo "ok: the splash comes first with style 0; a missing splash is skipped"

for entry in $(styles_of effects); do
    case $entry in
        red.bmp:12 | green.bmp:0 | blue.bmp:77) ;;
        *) fail "effects: $entry ($(styles_of effects))" ;;
    esac
done
echo "ok: styles from the effects entries and useeffects: $(styles_of effects)"
