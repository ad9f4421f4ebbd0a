#!/usr/bin/env bash
# The Debian package as a user gets it: CPack builds it from this build folder, lintian finds no
# error in it, `apt-get install ./…deb` installs it, and then the *installed* files are checked:
# the layout, the menu entry, the xscreensaver panel and hack link (run by the real daemon), the
# manual pages through man, MP3 music through the private decoder library, and the settings dialog of two users,
# each saving a file of their own while the installed folder stays untouched. `apt-get remove`
# must then leave nothing of the package but its conffile (the PAM service, which dpkg keeps
# until a purge) and the users' own files; `apt-get purge` takes the conffile too.
#
# Installing needs root and changes /usr and /etc: the test runs where that is allowed (CI's
# throwaway machine) and skips (exit 77) elsewhere. A package left installed by an earlier,
# interrupted run is purged first, and the trap purges what this run installed.
source "$(dirname "$0")/show_common.sh" "$1" "$2"

skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "installing a package needs root"
for tool in apt-get dpkg dpkg-deb cpack man setpriv; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$BUILD/CPackConfig.cmake" ] || fail "no CPack configuration in $BUILD"

APT=(env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=600)
INSTALLED=""
purge_package() {
    if dpkg-query -W -f='${Status}' vantorscreen 2>/dev/null | grep -qv 'not-installed'; then
        "${APT[@]}" purge vantorscreen >"$WORK/purge.log" 2>&1 || cat "$WORK/purge.log" >&2
    fi
}
package_cleanup() {
    [ -n "$INSTALLED" ] && purge_package
    cleanup
}
trap package_cleanup EXIT
purge_package

# --- build and look at the package
version=$("$SAVER_BIN" --version | awk '{print $2}')
arch=$(dpkg --print-architecture)
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
    fail "cpack failed: $(tail -20 "$WORK/cpack.log")"
deb=$WORK/pkg/vantorscreen_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$WORK/pkg")"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libmpg123-0 libjpeg62-turbo libc6; do
    [[ $depends == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
if command -v lintian >/dev/null; then
    lintian --tag-display-limit 0 "$deb" >"$WORK/lintian.log" 2>&1 || true
    ! grep '^E:' "$WORK/lintian.log" || fail "lintian reports errors"
fi

# --- install
"${APT[@]}" install --no-install-recommends "$deb" >"$WORK/install.log" 2>&1 ||
    fail "apt-get install failed: $(tail -20 "$WORK/install.log")"
INSTALLED=1
dpkg -L vantorscreen >"$WORK/files"
for path in /usr/bin/vantorscreen /usr/bin/vantorfx /usr/lib/vantorscreen/mpegdll.so \
    /usr/libexec/xscreensaver/vantorscreen /usr/share/xscreensaver/config/vantorscreen.xml \
    /usr/share/applications/vantorscreen-settings.desktop /usr/share/man/man1/vantorscreen.1.gz \
    /usr/share/man/man1/vantorfx.1.gz /etc/pam.d/vantorscreen /usr/share/doc/vantorscreen/copyright; do
    grep -qx "$path" "$WORK/files" || fail "the package does not list $path"
    [ -e "$path" ] || fail "$path was not installed"
done
[ "$(readlink -f /usr/libexec/xscreensaver/vantorscreen)" = /usr/bin/vantorscreen ] ||
    fail "the hack link points to $(readlink /usr/libexec/xscreensaver/vantorscreen)"
grep -qx '@include common-auth' /etc/pam.d/vantorscreen || fail "the PAM service does not include common-auth"
/usr/libexec/xscreensaver/vantorscreen --help >"$WORK/hack-help" || fail "the hack link's --help failed"
grep -q -- '--settings FILE' "$WORK/hack-help" || fail "the hack's --help lacks --settings"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate /usr/share/applications/vantorscreen-settings.desktop ||
        fail "the desktop entry is not valid"
fi
if command -v xmllint >/dev/null; then
    xmllint --noout /usr/share/xscreensaver/config/vantorscreen.xml || fail "the panel is not XML"
fi
for option in --settings --pictures --interval --speed --order --fit --no-music --music; do
    grep -q -- "\"$option" /usr/share/xscreensaver/config/vantorscreen.xml ||
        grep -q -- "$option " /usr/share/xscreensaver/config/vantorscreen.xml ||
        fail "the panel has no widget for $option"
done

# --- the manual pages, through man, without a groff warning
for page in vantorscreen vantorfx; do
    [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 "$page" >"$WORK/$page.txt" 2>"$WORK/$page.warn" ||
        fail "man $page failed: $(cat "$WORK/$page.warn")"
    [ ! -s "$WORK/$page.warn" ] || fail "man $page warns: $(cat "$WORK/$page.warn")"
done
for word in --settings --pictures --interval --speed --order --fit --no-music --music --root \
    --window-id XDG_CONFIG_HOME VANTOR_AUDIO_SINK /etc/pam.d/vantorscreen; do
    grep -q -- "$word" "$WORK/vantorscreen.txt" || fail "man vantorscreen does not mention $word"
done
grep -q 'SaveTarget' "$WORK/vantorfx.txt" || fail "man vantorfx does not explain settings"

# --- the installed hack under the real xscreensaver daemon, found in the daemon's hack folder
VANTOR_INSTALLED_HACK=1 bash "$SRC/tests/e2e/test_hack_daemon.sh" "$BUILD" "$SRC" >"$WORK/daemon-test.log" 2>&1 ||
    fail "the daemon test of the installed hack failed: $(tail -20 "$WORK/daemon-test.log")"
grep '^ok:' "$WORK/daemon-test.log"

# --- music through the private decoder library (nothing lies beside /usr/bin/vantorscreen)
start_xvfb 1024x768
[ ! -e /usr/bin/mpegdll.so ] || fail "a decoder library lies beside the installed program"
heard=$WORK/heard.wav
mkdir -m 700 "$WORK/run-music"
env XDG_RUNTIME_DIR="$WORK/run-music" VANTOR_AUDIO_SINK="wav:$heard" /usr/bin/vantorscreen /s \
    --pictures "$SRC/tests/fixtures/pictures/tiny.jpg" --music "$SRC/tests/fixtures/audio/tone-1s.mp3" \
    >"$WORK/music.log" 2>&1 &
SAVER_PID=$!
wait_until 60 bash -c "[ \$(stat -c %s '$heard' 2>/dev/null || echo 0) -gt 50000 ]" ||
    fail "the installed show played no MP3 into $heard ($(cat "$WORK/music.log"))"
kill -TERM "$SAVER_PID"
wait_saver_gone 20

# --- two users' settings dialogs: each OK saves the user's own file
title='^Image Saver Setting$'
# dialog_as USER HOME INTERVAL: opens the installed settings dialog from the menu entry's
# command as USER, types the interval and confirms with Return.
dialog_as() {
    local user=$1 home=$2 interval=$3
    mkdir -p "$home/run"
    chown -R "$user" "$home"
    chmod 700 "$home/run"
    local exec
    exec=$(sed -n 's/^Exec=//p' /usr/share/applications/vantorscreen-settings.desktop)
    # shellcheck disable=SC2086
    setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups \
        env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" DISPLAY="$DISPLAY" \
        $exec >"$home/dialog.log" 2>&1 &
    SAVER_PID=$!
    wait_until 30 bash -c "[ -n \"\$(xdotool search --onlyvisible --name '$title' 2>/dev/null)\" ]" ||
        fail "no settings dialog for $user ($(cat "$home/dialog.log"))"
    local window
    window=$(xdotool search --onlyvisible --name "$title" | head -1)
    wait_until 3 bash -c "[ \"\$(xdotool getwindowfocus)\" = $window ]" || xdotool windowfocus --sync "$window"
    sleep 0.3
    shot "$WORK/dialog-$user.png"
    # From "&Cancel": "&OK", then (captions and music are greyed without a file) the speed and
    # the interval, whose text the focus selects.
    for key in shift+Tab shift+Tab shift+Tab; do
        xdotool key "$key"
        sleep 0.1
    done
    xdotool type --delay 50 "$interval"
    xdotool key Return
    wait_saver_gone 20
    [ "$SAVER_RC" = 0 ] || fail "the dialog of $user ended with $SAVER_RC"
}
chmod 755 "$WORK"
dialog_as root "$WORK/ann" 42
dialog_as nobody "$WORK/bob" 17
for pair in ann:42 bob:17; do
    name=${pair%%:*} interval=${pair#*:}
    file=$WORK/$name/.config/vantorscreen/vantorscreen.002
    [ -f "$file" ] || fail "$name's dialog saved no file of their own"
    grep -qx "ImageInterval=$interval" "$file" || fail "$name's file holds $(grep Interval "$file")"
    [ "$(stat -c %a "$(dirname "$file")")" = 700 ] || fail "$name's settings folder is not 0700"
    # The installed vantorfx reports the user's file as the one read, and why.
    env HOME="$WORK/$name" XDG_CONFIG_HOME="$WORK/$name/.config" vantorfx settings --json >"$WORK/$name.json"
    [ "$(jq -r .SettingsFileName "$WORK/$name.json")" = "$file" ] || fail "vantorfx reads $(jq -r .SettingsFileName "$WORK/$name.json") for $name"
    [ "$(jq -r .SettingsSource "$WORK/$name.json")" = per-user ] || fail "vantorfx gives the source as $(jq -r .SettingsSource "$WORK/$name.json")"
    [ "$(jq -r .ImageInterval "$WORK/$name.json")" = "$interval" ] || fail "vantorfx reads another interval for $name"
done
[ "$(stat -c %U "$WORK/bob/.config/vantorscreen/vantorscreen.002")" = nobody ] || fail "bob's file is not his"
[ ! -e /usr/bin/vantorscreen.002 ] || fail "a dialog wrote into the installed folder"

# --- remove: nothing of ours is left but the conffile and the users' files; purge takes that
grep -v -x -e '/\.' "$WORK/files" >"$WORK/ours"
"${APT[@]}" remove vantorscreen >"$WORK/remove.log" 2>&1 || fail "apt-get remove failed: $(tail "$WORK/remove.log")"
while read -r path; do
    [ -d "$path" ] && [ ! -L "$path" ] && continue  # shared folders such as /usr/bin stay
    if [ "$path" = /etc/pam.d/vantorscreen ]; then continue; fi
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "apt-get remove left $path"
done <"$WORK/ours"
for folder in /usr/lib/vantorscreen /usr/share/doc/vantorscreen; do
    [ ! -e "$folder" ] || fail "apt-get remove left $folder"
done
"${APT[@]}" purge vantorscreen >"$WORK/purge.log" 2>&1 || fail "apt-get purge failed"
INSTALLED=""
[ ! -e /etc/pam.d/vantorscreen ] || fail "apt-get purge left /etc/pam.d/vantorscreen"
[ -f "$WORK/ann/.config/vantorscreen/vantorscreen.002" ] || fail "removing the package took ann's file"
echo "package: every check passed"
