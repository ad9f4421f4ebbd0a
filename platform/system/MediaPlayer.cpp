// The media player over GStreamer (see MediaPlayer.h). One playbin serves every file the
// player opens; its bus is watched from the default main context, so the end of a play comes
// back on the thread that runs that context. Messages left on the bus from an earlier play are
// dropped whenever a play is stopped or the file closed, so an end is never reported twice.
#include "platform/system/MediaPlayer.h"

#include "platform/audio/AudioSinkChoice.h"
#include "platform/audio/WavRecorder.h"

#include <gst/gst.h>

#include <stdexcept>

namespace vantor {

namespace {

constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;
constexpr guint kPlayAudioOnly = 0x02;  // playbin's "audio" flag: no video window, no subtitles

void EnsureGStreamer() {
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    if (!ready) throw std::runtime_error("GStreamer cannot start");
}

// The converter chain to the recording format, ending in a sink that discards, paced by the
// clock like a device.
GstElement* PacedSink() {
    const std::string line = "audioconvert ! audioresample ! audio/x-raw,format=S16LE,rate=" +
                             std::to_string(TWavRecorder::kRate) +
                             ",channels=" + std::to_string(TWavRecorder::kChannels) +
                             ",layout=interleaved ! fakesink name=out sync=true";
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(line.c_str(), TRUE, &error);
    if (error) g_error_free(error);
    return bin;
}

// On the streaming thread: the recorder opens at the first sound of a play.
void WavHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer data) {
    auto* wav = static_cast<TWavRecorder*>(data);
    if (!wav->IsOpen() && !wav->Open()) return;
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return;
    wav->Write(map.data, map.size);
    gst_buffer_unmap(buffer, &map);
}

}  // namespace

struct TMediaPlayer::TPipeline {
    GstElement* playbin = nullptr;
    GstBus* bus = nullptr;
    std::unique_ptr<TWavRecorder> wav;

    TPipeline() {
        EnsureGStreamer();
        const TAudioSinkChoice sink = AudioSinkChoice();
        GstElement* bin = nullptr;  // null: playbin's own choice of the system's device
        if (sink.Kind != TAudioSinkChoice::TKind::Device) {
            bin = PacedSink();
            if (!bin) throw std::runtime_error("GStreamer cannot build the audio sink");
            if (sink.Records()) {
                wav = std::make_unique<TWavRecorder>(sink.Path);
                GstElement* out = gst_bin_get_by_name(GST_BIN(bin), "out");
                g_object_set(out, "signal-handoffs", TRUE, nullptr);
                g_signal_connect(out, "handoff", G_CALLBACK(WavHandoff), wav.get());
                gst_object_unref(out);
            }
        }
        playbin = gst_element_factory_make("playbin", nullptr);
        if (!playbin) {
            if (bin) gst_object_unref(gst_object_ref_sink(bin));
            throw std::runtime_error("GStreamer has no playbin");
        }
        gst_object_ref_sink(playbin);
        g_object_set(playbin, "flags", kPlayAudioOnly, nullptr);
        if (bin) g_object_set(playbin, "audio-sink", bin, nullptr);
        bus = gst_element_get_bus(playbin);
    }
    ~TPipeline() {
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(bus);
        gst_object_unref(playbin);
    }

    // Drops every message still queued on the bus.
    void FlushBus() {
        gst_bus_set_flushing(bus, TRUE);
        gst_bus_set_flushing(bus, FALSE);
    }
    // The text of the first error queued on the bus, or `fallback`.
    std::string QueuedError(const std::string& fallback) {
        std::string text = fallback;
        if (GstMessage* msg = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR)) {
            GError* error = nullptr;
            gst_message_parse_error(msg, &error, nullptr);
            if (error) text += ": " + std::string(error->message), g_error_free(error);
            gst_message_unref(msg);
        }
        return text;
    }
    void Shut() {
        gst_element_set_state(playbin, GST_STATE_NULL);
        FlushBus();
        if (wav) wav->Close();
    }

    // The end of a play, from the bus watch.
    static gboolean BusMessage(GstBus*, GstMessage* message, gpointer self) {
        auto* player = static_cast<TMediaPlayer*>(self);
        const GstMessageType type = GST_MESSAGE_TYPE(message);
        if ((type == GST_MESSAGE_EOS || type == GST_MESSAGE_ERROR) && player->playing_) {
            player->playing_ = false;
            player->ended_ = true;
            player->Finish(type == GST_MESSAGE_EOS ? TMPNotifyValues::nvSuccessful
                                                   : TMPNotifyValues::nvFailure);
        }
        return G_SOURCE_CONTINUE;
    }
    // The end of a stopped play, from the idle source that Stop attached.
    static gboolean PostedNotify(gpointer self) {
        auto* player = static_cast<TMediaPlayer*>(self);
        g_source_unref(static_cast<GSource*>(player->posted_));
        player->posted_ = nullptr;
        player->Finish(player->postedValue_);
        return G_SOURCE_REMOVE;
    }
};

TMediaPlayer::TMediaPlayer() : pipeline_(std::make_unique<TPipeline>()) {
    gst_bus_add_watch(pipeline_->bus, &TPipeline::BusMessage, this);
}

TMediaPlayer::~TMediaPlayer() {
    if (auto* idle = static_cast<GSource*>(posted_)) {
        g_source_destroy(idle);
        g_source_unref(idle);
    }
    gst_bus_remove_watch(pipeline_->bus);
    pipeline_->Shut();
}

void TMediaPlayer::Open() {
    Close();
    if (FileName.empty()) throw std::runtime_error("no file to open");
    gchar* uri = gst_filename_to_uri(FileName.c_str(), nullptr);
    if (!uri) throw std::runtime_error("cannot name " + FileName);
    g_object_set(pipeline_->playbin, "uri", uri, nullptr);
    g_free(uri);
    GstStateChangeReturn ready = gst_element_set_state(pipeline_->playbin, GST_STATE_PAUSED);
    if (ready != GST_STATE_CHANGE_FAILURE)
        ready = gst_element_get_state(pipeline_->playbin, nullptr, nullptr, kOpenTimeout);
    gint streams = 0;
    g_object_get(pipeline_->playbin, "n-audio", &streams, nullptr);
    if (ready == GST_STATE_CHANGE_FAILURE || ready == GST_STATE_CHANGE_ASYNC || streams < 1) {
        const std::string error = pipeline_->QueuedError("cannot open " + FileName);
        pipeline_->Shut();
        throw std::runtime_error(error);
    }
    opened_ = true;
}

void TMediaPlayer::Play() {
    if (!opened_) throw std::runtime_error("no file is open");
    if (playing_) return;
    if (ended_)
        gst_element_seek_simple(pipeline_->playbin, GST_FORMAT_TIME,
                                GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_KEY_UNIT), 0);
    if (gst_element_set_state(pipeline_->playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        throw std::runtime_error(pipeline_->QueuedError("cannot play " + FileName));
    ended_ = false;
    playing_ = true;
}

void TMediaPlayer::Stop() {
    if (!opened_ || !playing_) return;
    gst_element_set_state(pipeline_->playbin, GST_STATE_PAUSED);
    pipeline_->FlushBus();
    playing_ = false;
    PostNotify(TMPNotifyValues::nvAborted);
}

void TMediaPlayer::Close() {
    if (!opened_) return;
    pipeline_->Shut();
    opened_ = playing_ = ended_ = false;
}

TMPModes TMediaPlayer::Mode() const {
    if (!opened_) return TMPModes::mpNotReady;
    return playing_ ? TMPModes::mpPlaying : TMPModes::mpStopped;
}

void TMediaPlayer::Finish(TMPNotifyValues value) {
    notifyValue_ = value;
    if (auto handler = OnNotify) handler(this);
}

void TMediaPlayer::PostNotify(TMPNotifyValues value) {
    postedValue_ = value;
    if (posted_) return;
    GSource* idle = g_idle_source_new();
    g_source_set_callback(idle, &TPipeline::PostedNotify, this, nullptr);
    GMainContext* context = g_main_context_ref_thread_default();
    g_source_attach(idle, context);
    g_main_context_unref(context);
    posted_ = idle;
}

}  // namespace vantor
