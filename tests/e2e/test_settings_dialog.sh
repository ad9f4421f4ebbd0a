#!/usr/bin/env bash
# The settings dialog (vantorscreen /c) under Xvfb, driven from the keyboard as a user would:
# the window appears at its size with the focus on "&Cancel"; changing a check box and the
# interval and pressing Return saves through "&OK" (the default button) and ends the program,
# keeping every line the dialog does not own; Esc, or Space on the focused "&Cancel", ends it
# leaving the settings file byte for byte as it was. A missing --settings file is created on
# OK; a save that cannot be made says why inside the dialog, with and without a window manager.
source "$(dirname "$0")/show_common.sh" "$1" "$2"

start_xvfb 1024x768
title='^Image Saver Setting$'
dialog_window() { xdotool search --onlyvisible --name "$title" 2>/dev/null | head -1; }

# open_dialog NAME [OPTION...]: runs the saver NAME with /c in the background (SAVER_PID) and
# waits until its dialog is mapped and has the keyboard focus.
open_dialog() {
    local run=$WORK/run-$1-$RANDOM
    mkdir -m 700 -p "$run"
    env XDG_RUNTIME_DIR="$run" "$WORK/$1/$1" /c "${@:2}" >"$WORK/$1.log" 2>&1 &
    SAVER_PID=$!
    wait_until 30 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '$title' 2>/dev/null)\" ]" ||
        fail "no settings dialog ($(cat "$WORK/$1.log"))"
    DIALOG=$(dialog_window)
    if ! wait_until 3 bash -c "[ \"\$(xdotool getwindowfocus)\" = $DIALOG ]"; then
        xdotool windowfocus --sync "$DIALOG"
    fi
    sleep 0.3
}

keys() {
    for key in "$@"; do
        xdotool key "$key"
        sleep 0.1
    done
}

settings='; written by the builder
[Set]
ImageInterval=5
ImageSize=7
CustomKey=kept
[Caption]
Position=2
ForceHide=0
[Pictures]
/nowhere/pictures/=1
'

# OK: "Show Image Caption" off, interval 42, Return.
printf '%s' "$settings" | new_saver ok
open_dialog ok
read -r width height < <(xdotool getwindowgeometry --shell "$DIALOG" |
    awk -F= '/WIDTH/{w=$2} /HEIGHT/{h=$2} END{print w, h}')
[ "$width" = 503 ] && [ "$height" = 350 ] || fail "the dialog is ${width}x${height}, not 503x350"
# From "&Cancel" back over "&OK" to "Show Image Caption"; "Play background music" is greyed (no
# music), so two more steps back reach the interval, whose text the focus selects.
keys shift+Tab shift+Tab space shift+Tab shift+Tab
xdotool type --delay 50 42
keys Return
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "OK: the program ended with $SAVER_RC"
file=$WORK/ok/ok.002
grep -qx 'ImageInterval=42' "$file" || fail "OK: the interval was not saved: $(grep Interval "$file")"
grep -qx 'ForceHide=1' "$file" || fail "OK: the caption box was not saved"
grep -qx 'ImageSize=7' "$file" || fail "OK: an untouched value outside the buttons changed"
grep -qx 'CustomKey=kept' "$file" || fail "OK: a key the dialog does not own was lost"
grep -qx '/nowhere/pictures/=1' "$file" || fail "OK: the picture list was lost"
[ "$(head -1 "$file")" = '; written by the builder' ] || fail "OK: the comment line was lost"
[ "$(grep -c '^ImageInterval=' "$file")" = 1 ] || fail "OK: the interval was written twice"

# Cancel, by Esc after the same changes and by Space on the focused "&Cancel".
for way in escape space; do
    printf '%s' "$settings" | new_saver "cancel-$way"
    cp "$WORK/cancel-$way/cancel-$way.002" "$WORK/before.002"
    open_dialog "cancel-$way"
    if [ "$way" = escape ]; then
        keys shift+Tab shift+Tab space shift+Tab shift+Tab
        xdotool type --delay 50 42
        keys Escape
    else
        keys space
    fi
    wait_saver_gone 20
    [ "$SAVER_RC" = 0 ] || fail "cancel by $way: the program ended with $SAVER_RC"
    cmp -s "$WORK/before.002" "$WORK/cancel-$way/cancel-$way.002" ||
        fail "cancel by $way changed the settings file"
done
# A --settings file that does not exist: the dialog shows the defaults and OK creates it.
printf '' | new_saver named
open_dialog named --settings "$WORK/named-settings.002"
keys shift+Tab shift+Tab shift+Tab  # "&OK", then (greyed boxes skipped) the speed and interval
xdotool type --delay 50 17
keys Return
wait_saver_gone 10
grep -qx 'ImageInterval=17' "$WORK/named-settings.002" || fail "--settings: the file was not created"
cmp -s /dev/null "$WORK/named/named.002" || fail "--settings: the program's own file was written"

# No file beside the program and the user's settings folder is a file: OK cannot save, says why
# in a message that really paints inside the dialog (also under a window manager), keeps the
# dialog open and writes nothing; Esc closes the message, then the dialog.
# panel_painted: the message area of the dialog is light with dark text, not one colour
# (PANEL says what was seen).
panel_painted() {
    local geometry x y
    geometry=$(xdotool getwindowgeometry --shell "$DIALOG")
    x=$(awk -F= '/^X=/{print $2}' <<<"$geometry")
    y=$(awk -F= '/^Y=/{print $2}' <<<"$geometry")
    shot "$WORK/panel.png"
    read -r mean deviation < <("$CONVERT" "$WORK/panel.png" -crop "383x150+$((x + 60))+$((y + 110))" \
        -colorspace Gray -format '%[fx:mean] %[fx:standard_deviation]' info:)
    PANEL="mean $mean, deviation $deviation"
    awk -v m="$mean" -v d="$deviation" 'BEGIN { exit !(m > 0.5 && d > 0.05) }'
}
wm_pid=""
for wm in none openbox; do
    if [ "$wm" = openbox ]; then
        command -v openbox >/dev/null || break
        openbox >"$WORK/openbox.log" 2>&1 &
        wm_pid=$!
        wait_until 10 bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' ||
            fail "openbox did not start"
    fi
    rm -rf "$XDG_CONFIG_HOME/vantorscreen"
    printf 'not a folder' >"$XDG_CONFIG_HOME/vantorscreen"
    printf '' | new_saver "denied-$wm"
    rm "$WORK/denied-$wm/denied-$wm.002"
    open_dialog "denied-$wm"
    keys shift+Tab shift+Tab shift+Tab
    xdotool type --delay 50 23
    keys Return
    sleep 1
    saver_running || fail "$wm: the dialog closed although nothing was saved"
    PANEL=""
    wait_until 10 panel_painted || fail "$wm: the save error did not paint ($PANEL)"
    cp "$WORK/panel.png" "$WORK/panel-$wm.png"
    [ "$(cat "$XDG_CONFIG_HOME/vantorscreen")" = 'not a folder' ] || fail "$wm: the file in the way changed"
    [ ! -e "$WORK/denied-$wm/denied-$wm.002" ] || fail "$wm: a settings file was written"
    keys Escape
    sleep 0.5
    saver_running || fail "$wm: Esc on the message closed the dialog"
    keys Escape
    wait_saver_gone 10
    [ "$SAVER_RC" = 0 ] || fail "$wm: the program ended with $SAVER_RC"
done
if [ -n "$wm_pid" ]; then kill "$wm_pid"; wait "$wm_pid" 2>/dev/null || true; fi
rm -f "$XDG_CONFIG_HOME/vantorscreen"

echo "settings dialog: every check passed"
