#!/usr/bin/env bash
# vantorfx settings: what a saver with a given program file loads (settings file, base folder
# from the per-user store, lists and dropped entries), in text and JSON, and --rewrite, which
# saves in the fixed order while every foreign line stays as it was; which settings file is read
# and why, and the saver's overrides.
set -euo pipefail
build=$1
src=$2
fx=$build/bin/vantorfx
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
has() { grep -qF -- "$2" <<<"$1" || fail "missing: $2"; }

export XDG_CONFIG_HOME=$tmp/config
mkdir -p "$tmp/config/quorvant" "$tmp/builder/sample" "$tmp/pics" "$tmp/empty" "$tmp/saver"
printf '[Software\\Quorvant\\VantorPro]\n@=%s/builder\n' "$tmp" > "$tmp/config/quorvant/registry.ini"
: > "$tmp/builder/sample/sample.jpg"
: > "$tmp/pics/b.jpg"; : > "$tmp/pics/A.JPG"; : > "$tmp/pics/c.gif"; : > "$tmp/pics/notes.txt"
cp "$src/tests/fixtures/settings/crlf.002" "$tmp/saver/My.Saver.002"
printf '[Pictures]\r\n%s/pics/=1\r\nsample.jpg=1\r\n%s/pics/b.jpg=0\r\ngone.jpg=1\r\n%s/empty/=1\r\n[Music]\r\n%s/pics/=1\r\n[Caption]\r\nPosition=9\r\n' \
    "$tmp" "$tmp" "$tmp" "$tmp" >> "$tmp/saver/My.Saver.002"
cp "$tmp/saver/My.Saver.002" "$tmp/original.002"

json=$("$fx" settings --program "$tmp/saver/My.Saver.scr" --json)
has "$json" "\"ProgramFolder\": \"$tmp/saver/\""
has "$json" '"SaverBaseName": "My.Saver"'
has "$json" "\"SettingsFileName\": \"$tmp/saver/My.Saver.002\""
has "$json" "\"BaseFolder\": \"$tmp/builder/\""
has "$json" '"ImageInterval": 5,'
has "$json" '"FlashSize": 2,'
has "$json" '"Position": 0,'
has "$json" '"PlayMusic": true,'
has "$json" '"FontColor": 16777215,'
has "$json" '"FontName": "MS Sans Serif",'
has "$json" '"DefaultEffects": [5,6,7,8,11,12,'
has "$json" "\"PictureList\": [\"$tmp/pics/A.JPG\",\"$tmp/pics/b.jpg\",\"$tmp/pics/c.gif\",\"$tmp/builder/sample/sample.jpg\"]"
has "$json" "\"MusicList\": [\"$tmp/pics/\"]"
has "$json" "{\"section\": \"Pictures\", \"key\": \"$tmp/pics/b.jpg\", \"reason\": \"switched off\"}"
has "$json" '{"section": "Pictures", "key": "gone.jpg", "reason": "not found"}'
has "$json" "{\"section\": \"Pictures\", \"key\": \"$tmp/empty/\", \"reason\": \"empty folder\"}"
if command -v jq >/dev/null; then
    jq -e '(.DefaultEffects | length) == 105 and (.Dropped | length) == 3 and .ImageSequence == 1' \
        <<<"$json" >/dev/null || fail "JSON does not parse or holds wrong values"
fi
cmp -s "$tmp/saver/My.Saver.002" "$tmp/original.002" || fail "reading changed the settings file"

text=$("$fx" settings --program "$tmp/saver/My.Saver.scr")
has "$text" "ImageInterval = 5"
has "$text" "Pictures: gone.jpg (not found)"

# --rewrite: the original lines stay byte for byte, the missing keys follow in their order.
"$fx" settings --program "$tmp/saver/My.Saver.scr" --rewrite >/dev/null
saved=$(cat "$tmp/saver/My.Saver.002")
head -n 7 "$tmp/original.002" | cmp -s - <(head -n 7 "$tmp/saver/My.Saver.002") ||
    fail "the head of the file changed"
has "$saved" $'CustomKey=keep me\r\nImageSize=0\r\nImageSequence=1\r\n'
has "$saved" $'WebSameMonitor=1\r\n[Unknown]\r\nfoo=bar\r\n[Pictures]\r\n'
has "$saved" $'[Caption]\r\nPosition=0\r\nForceHide=0\r\nX=10\r\n'
has "$saved" $'gone.jpg=1\r\n'
[ "$(grep -c $'\r$' "$tmp/saver/My.Saver.002")" -eq "$(wc -l < "$tmp/saver/My.Saver.002")" ] ||
    fail "a line lost its CRLF ending"
# A second rewrite changes nothing.
cp "$tmp/saver/My.Saver.002" "$tmp/once.002"
"$fx" settings --program "$tmp/saver/My.Saver.scr" --rewrite --json >/dev/null
cmp -s "$tmp/saver/My.Saver.002" "$tmp/once.002" || fail "a second rewrite changed the file"

# A program file that does not exist and has no settings file: every default, nothing written.
json=$("$fx" settings --program "$tmp/nowhere/Other" --json)
has "$json" '"ImageInterval": 3,'
has "$json" '"Dropped": []'
[ ! -e "$tmp/nowhere" ] || fail "reading created files"

# A binary settings file (UTF-16 text, say) reads as empty, and a rewrite leaves it alone.
mkdir -p "$tmp/bin"
printf '[\0S\0e\0t\0]\0\n\0' > "$tmp/bin/B.002"
cp "$tmp/bin/B.002" "$tmp/B.orig"
json=$("$fx" settings --program "$tmp/bin/B" --json)
has "$json" '"ImageInterval": 3,'
if "$fx" settings --program "$tmp/bin/B" --rewrite >/dev/null 2>&1; then
    fail "a binary settings file was rewritten"
fi
cmp -s "$tmp/bin/B.002" "$tmp/B.orig" || fail "the binary settings file changed"

# Which file is read and why: --settings first (a missing one reads as defaults and a rewrite
# creates it), then the user's own file when it exists, else the file beside the program. A
# save goes to the user's own file when the program's is missing.
jqv() { jq -r "$2" <<<"$1"; }
json=$("$fx" settings --program "$tmp/saver/My.Saver.scr" --settings "$tmp/named/x.002" --json)
[ "$(jqv "$json" .SettingsFileName)" = "$tmp/named/x.002" ] || fail "--settings was not read"
[ "$(jqv "$json" .SettingsSource)" = "command line" ] || fail "--settings: $(jqv "$json" .SettingsSource)"
has "$(jqv "$json" .SettingsReason)" "missing"
[ "$(jqv "$json" .ImageInterval)" = 3 ] || fail "a missing --settings file is not all defaults"
mkdir -p "$tmp/named"
"$fx" settings --program "$tmp/saver/My.Saver.scr" -settings "$tmp/named/x.002" --rewrite >/dev/null
grep -q '^ImageInterval=3' "$tmp/named/x.002" || fail "--rewrite did not create the --settings file"
json=$("$fx" settings --program "$tmp/nowhere/Other" --json)
[ "$(jqv "$json" .SettingsSource)" = "beside the program" ] || fail "no file: $(jqv "$json" .SettingsSource)"
[ "$(jqv "$json" .SaveTarget)" = "$tmp/config/vantorscreen/Other.002" ] ||
    fail "a missing program file saves to $(jqv "$json" .SaveTarget)"
mkdir -p "$tmp/config/vantorscreen"
printf '[Set]\nImageInterval=12\n' > "$tmp/config/vantorscreen/My.Saver.002"
json=$("$fx" settings --program "$tmp/saver/My.Saver.scr" --json)
[ "$(jqv "$json" .SettingsSource)" = per-user ] && [ "$(jqv "$json" .ImageInterval)" = 12 ] ||
    fail "the user's own file was not read first"
json=$("$fx" settings --program "$tmp/saver/My.Saver.scr" --settings=$tmp/named/x.002 --json)
[ "$(jqv "$json" .SettingsSource)" = "command line" ] || fail "--settings did not come first"
# The base-name rule: the name is cut before its extension.
[ "$(jqv "$("$fx" settings --program /usr/local/bin/Sea.Waves --json)" .SaverBaseName)" = Sea ] ||
    fail "Sea.Waves does not read Sea.002"
[ "$(jqv "$("$fx" settings --program /usr/local/bin/Sea.Waves.scr --json)" .SaverBaseName)" = Sea.Waves ] ||
    fail "Sea.Waves.scr does not read Sea.Waves.002"
# Without --program: the saver beside vantorfx.
[ "$(jqv "$("$fx" settings --json)" .ProgramFolder)" = "$(cd "$build/bin" && pwd)/" ] ||
    fail "vantorfx settings alone does not look at the saver beside it"

# The saver's overrides apply as for the saver.
json=$("$fx" settings --program "$tmp/nowhere/Other" --pictures "$tmp/pics" --interval 30 --speed 1 \
    --order 0 --fit 2 --no-music --json)
[ "$(jqv "$json" '.PictureList | length')" = 3 ] || fail "--pictures: $(jqv "$json" .PictureList)"
[ "$(jqv "$json" '[.ImageInterval, .EffectSpeed2, .ImageSequence, .ImageSize, .PlayMusic] | @csv')" = '30,1,0,2,false' ] ||
    fail "the overrides were not applied"

# Usage errors: one line, non-zero.
for args in "--interval 0" "--speed x" "--no-such" "/s"; do
    set +e
    # shellcheck disable=SC2086
    err=$("$fx" settings --program "$tmp/nowhere/Other" $args 2>&1 >/dev/null); rc=$?
    set -e
    [ "$rc" -ne 0 ] && [ "$(wc -l <<<"$err")" -eq 1 ] || fail "'$args' was not one clear error"
done
"$fx" settings --help | grep -- "--rewrite" >/dev/null || fail "--help"
echo "settings command: every check passed"
