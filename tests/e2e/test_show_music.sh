#!/usr/bin/env bash
# The show's background music: a saver whose [Music] list holds short generated tones plays
# them in list order into VANTOR_AUDIO_SINK=wav:PATH while the show runs, and the music stops
# when a key ends the show. When the build has the MPEG decoder library, an MP3 tone (encoded
# here with GStreamer) leads the list and goes through the MPEG player, so the file then holds
# the sound of both players one after the other.
source "$(dirname "$0")/show_common.sh"
command -v python3 >/dev/null || fail "python3 is not installed (scripts/install-deps)"
start_xvfb 320x240
solid_bmp "$WORK/grey.bmp" 160x120 grey

# tone FILE HZ SECONDS: a mono 22050 Hz tone as 16-bit WAV.
tone() {
    python3 - "$@" <<'PY'
import math, struct, sys, wave
path, hz, seconds = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
rate = 22050
with wave.open(path, "wb") as w:
    w.setnchannels(1), w.setsampwidth(2), w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<h", int(14000 * math.sin(2 * math.pi * hz * i / rate)))
                           for i in range(int(rate * seconds))))
PY
}
tone "$WORK/first.wav" 400 1
tone "$WORK/second.wav" 800 1
tone "$WORK/long.wav" 1600 12

# The MP3 path needs the decoder library beside the saver and an MP3 to play.
mp3=""
if [ -f "$BUILD/bin/mpegdll.so" ]; then
    cat >"$WORK/encode.c" <<'C'
/* encode FILE HZ: one second of a stereo 44100 Hz tone as MP3. */
#include <gst/gst.h>
#include <stdio.h>
int main(int argc, char** argv) {
    gst_init(NULL, NULL);
    char line[1024];
    snprintf(line, sizeof line,
             "audiotestsrc num-buffers=43 samplesperbuffer=1024 freq=%s ! audioconvert ! "
             "audio/x-raw,rate=44100,channels=2 ! lamemp3enc ! filesink location=\"%s\"",
             argv[2], argv[1]);
    GstElement* p = gst_parse_launch(line, NULL);
    if (!p) return 1;
    gst_element_set_state(p, GST_STATE_PLAYING);
    GstMessage* m = gst_bus_timed_pop_filtered(gst_element_get_bus(p), 20 * GST_SECOND,
                                               GST_MESSAGE_EOS | GST_MESSAGE_ERROR);
    int ok = m && GST_MESSAGE_TYPE(m) == GST_MESSAGE_EOS;
    gst_element_set_state(p, GST_STATE_NULL);
    return ok ? 0 : 1;
}
C
    # shellcheck disable=SC2046
    cc -O1 "$WORK/encode.c" -o "$WORK/encode" $(pkg-config --cflags --libs gstreamer-1.0) ||
        fail "cannot build the MP3 encoder"
    "$WORK/encode" "$WORK/lead.mp3" 3200 || fail "cannot encode an MP3"
    mp3=$WORK/lead.mp3
fi

{
    printf '[Set]\nImageInterval=1\nEffectSpeed2=1\nPlayMusic=1\nRandomMusic=0\nLoopMusic=0\n'
    printf '[Pictures]\n%s=1\n[Music]\n' "$WORK/grey.bmp"
    [ -z "$mp3" ] || printf '%s=1\n' "$mp3"
    printf '%s=1\n' "$WORK/first.wav" "$WORK/second.wav" "$WORK/long.wav"
} | new_saver music
[ -z "$mp3" ] || cp "$BUILD/bin/mpegdll.so" "$WORK/music/"
heard=$WORK/heard.wav

# seconds_heard: how much sound the WAV file holds so far.
seconds_heard() {
    python3 - "$heard" <<'PY'
import sys, wave
try:
    with wave.open(sys.argv[1]) as w:
        print("%.3f" % (w.getnframes() / w.getframerate()))
except Exception:
    print("0")
PY
}
lead=0
[ -z "$mp3" ] || lead=1
# The long track has begun once the file holds the short ones and a little more.
long_begun() { python3 -c "import sys; sys.exit(0 if $(seconds_heard) > $lead + 3 else 1)"; }

start_saver music VANTOR_AUDIO_SINK="wav:$heard"
wait_window
wait_until 30 long_begun || fail "the list did not reach its third track: $(seconds_heard) s heard"
xdotool key space
wait_saver_gone 20
[ "$SAVER_RC" = 0 ] || fail "the saver ended with exit code $SAVER_RC"

# Which tone sounds in each track's part of the file, and where the sound ends.
python3 - "$heard" "$lead" <<'PY' || fail "the music was not as expected (see above)"
import struct, sys, wave
path, lead = sys.argv[1], int(sys.argv[2])
with wave.open(path) as w:
    rate, channels = w.getframerate(), w.getnchannels()
    data = w.readframes(w.getnframes())
samples = struct.unpack("<%dh" % (len(data) // 2), data)[::channels]
total = len(samples) / rate

def tone_at(start, end):
    part = samples[int(start * rate):int(end * rate)]
    crossings = sum(1 for a, b in zip(part, part[1:]) if (a < 0) != (b < 0))
    return crossings / 2 / (end - start)

expected = ([(3200, "the MP3 through the MPEG player")] if lead else []) + [
    (400, "first.wav"), (800, "second.wav"), (1600, "long.wav")]
ok = True
for i, (hz, what) in enumerate(expected):
    got = tone_at(i + 0.2, i + 0.8)
    print("%s: %.0f Hz at %.1f-%.1f s (expected %d)" % (what, got, i + 0.2, i + 0.8, hz))
    ok &= abs(got - hz) < hz * 0.05
print("sound heard: %.2f s; the long track would end at %d s" % (total, lead + 14))
ok &= total < lead + 2 + 8
sys.exit(0 if ok else 1)
PY
echo "ok: the music played in list order and stopped with the show"
