#!/usr/bin/env bash
# Pictures as users have them, through vantorfx prepare and the running show: metafiles (EMF,
# placeable and plain WMF) against ImageMagick's drawing of the same scene, camera JPEGs in all
# eight EXIF orientations (and TIFF/WebP carrying one) against the upright picture, the largest
# icon entry, and a folder whose PNG, WebP and TIFF pictures the show brings in after the others.
source "$(dirname "$0")/show_common.sh"
PICS=$SRC/tests/fixtures/pictures
QT_QPA_PLATFORM=offscreen
export QT_QPA_PLATFORM

# differing A B FUZZ: the number of pixels of A and B further apart than FUZZ per cent.
differing() {
    "$CONVERT" "$1" "$2" -compose difference -composite -threshold "$3%" -format '%[fx:int(mean*w*h*3+0.5)]' info: 2>/dev/null ||
        echo 999999
}

# --- vantorfx prepare: metafiles drawn at their own size, fitted like any picture
"$VANTORFX" prepare --size 320x200 --fit 2 --color 8421504 --out "$WORK/meta" \
    "$PICS/metafile/reference.png" "$PICS/metafile/scene.emf" "$PICS/metafile/scene.wmf" \
    "$PICS/metafile/plain.wmf" >"$WORK/meta.json"
[ "$(jq -s 'map(select(.loaded and .width == 320 and .height == 200)) | length' "$WORK/meta.json")" = 4 ] ||
    fail "metafiles were not prepared: $(cat "$WORK/meta.json")"
for n in 002 003 004; do
    d=$(differing "$WORK/meta/001.bmp" "$WORK/meta/$n.bmp" 25)
    [ "$d" -lt 8000 ] || fail "metafile $n differs from the reference in $d channel values"
done
expect_pixel "$WORK/meta/002.bmp" 4 4 808080 "an undrawn corner takes the background colour"
echo "ok: EMF, placeable and plain WMF prepare like the reference drawing"

# --- camera orientation: every file shows the same upright picture; switched off, it does not
"$VANTORFX" prepare --size 240x160 --fit 2 --out "$WORK/orient" "$PICS"/orient[1-8].jpg \
    "$PICS/orient6.tif" "$PICS/orient6.webp" >/dev/null
for n in 002 003 004 005 006 007 008 009 010; do
    d=$(differing "$WORK/orient/001.bmp" "$WORK/orient/$n.bmp" 15)
    [ "$d" -lt 1000 ] || fail "orientation picture $n is not upright ($d)"
done
"$VANTORFX" prepare --size 240x160 --fit 2 --exif-orientation 0 --out "$WORK/stored" \
    "$PICS/orient6.jpg" >/dev/null
d=$(differing "$WORK/orient/001.bmp" "$WORK/stored/001.bmp" 15)
[ "$d" -gt 10000 ] || fail "--exif-orientation 0 still turned the picture ($d)"
echo "ok: all eight EXIF orientations come out upright, and 0 leaves them as stored"

# --- the largest icon entry, at natural size
"$VANTORFX" prepare --size 100x100 --fit 1 --out "$WORK/icon" "$PICS/sizes.ico" >"$WORK/icon.json"
[ "$(jq -c .content_rect "$WORK/icon.json")" = '{"left":0,"top":0,"right":48,"bottom":48}' ] ||
    fail "icon entry: $(cat "$WORK/icon.json")"
echo "ok: an icon shows its largest entry"

# --- the running show: a folder brings PNG, WebP and TIFF after the JPEG, GIF and BMP groups
unset QT_QPA_PLATFORM
start_xvfb 640x480
mkdir -p "$WORK/folder"
"$CONVERT" -size 640x480 xc:red "$WORK/folder/b.png"
"$CONVERT" -size 640x480 xc:lime -define webp:lossless=true "$WORK/folder/a.webp"
"$CONVERT" -size 640x480 xc:blue "$WORK/folder/c.tif"
solid_bmp "$WORK/folder/d.bmp" 640x480 yellow
printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=0\nImageSequence=0\n[Pictures]\n%s/=1\n' \
    "$WORK/folder" | new_saver folder
start_saver folder
for colour in FFFF00 FF0000 00FF00 0000FF; do  # d.bmp, then b.png, a.webp, c.tif
    centre_is() { shot "$WORK/folder.png" && near "$(pixel "$WORK/folder.png" 320 240)" "$1"; }
    wait_until 30 centre_is "$colour" || fail "the show never showed $colour"
done
kill -TERM "$SAVER_PID"
wait_saver_gone 5
echo "ok: the show brings a folder's BMP, PNG, WebP and TIFF pictures in their order"

# --- the running show draws a metafile and a turned camera picture as vantorfx prepares them
for picture in metafile/scene.emf metafile/scene.wmf orient6.jpg metafile/scene.wmf orient6.jpg; do
    name=$(basename "$picture" | tr . _)
    QT_QPA_PLATFORM=offscreen "$VANTORFX" prepare --size 640x480 --fit 2 --color 255 \
        --out "$WORK/$name" "$PICS/$picture" >/dev/null
    # The show centres the prepared picture on the background colour (red).
    "$CONVERT" -size 640x480 xc:red "$WORK/$name/001.bmp" -gravity center -composite "$WORK/$name.ref.png"
    printf '[Set]\nImageSize=2\nBackgroundColor=255\nImageInterval=60\nEffectSpeed2=1\nPlayMusic=0\n[Pictures]\n%s=1\n' \
        "$PICS/$picture" | new_saver "$name"
    start_saver "$name"
    matches() { shot "$WORK/$name.png" && [ "$(differing "$WORK/$name.png" "$WORK/$name.ref.png" 10)" -lt 3000 ]; }
    wait_until 30 matches || fail "$picture on screen differs from its prepared picture"
    kill -TERM "$SAVER_PID"
    wait_saver_gone 5
done
echo "ok: the show draws EMF, WMF and a turned camera JPEG as they are prepared"
