// The media player over GStreamer (see MediaPlayer.h). One playbin serves every file the
// player opens; its bus is watched from the default main context, so the end of a play comes
// back on the thread that runs that context. Messages left on the bus from an earlier play are
// dropped whenever a play is stopped or the file closed, so an end is never reported twice.
#include "platform/system/MediaPlayer.h"

#include <gst/gst.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace vantor {

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kBits = 16;
constexpr GstClockTime kOpenTimeout = 10 * GST_SECOND;
constexpr guint kPlayAudioOnly = 0x02;  // playbin's "audio" flag: no video window, no subtitles

// Appends 16-bit stereo 44100 Hz sound to a WAV file and keeps its sizes right after every
// write, so the file is complete whenever it is read. A file that already holds sound of that
// format (its data chunk last) is continued; anything else at the path is started afresh.
class TWavAppender {
  public:
    explicit TWavAppender(std::string path) : path_(std::move(path)) {}
    ~TWavAppender() { End(); }

    void Write(const uint8_t* data, size_t size) {
        std::lock_guard lock(mutex_);
        if (fd_ < 0 && !failed_) Begin();
        if (fd_ < 0) return;
        // A WAV file's sizes are 32-bit: it holds under 4 GiB.
        if (size == 0 || uint64_t(dataStart_) + dataBytes_ + size > UINT32_MAX) return;
        if (!WriteAll(data, size, dataStart_ + dataBytes_)) return;
        dataBytes_ += size;
        WriteSizes();
    }
    // Closes the file; the next write opens it again and continues it.
    void End() {
        std::lock_guard lock(mutex_);
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        failed_ = false;
    }

  private:
    static void Put16(uint8_t* p, uint32_t v) { p[0] = v & 0xFF, p[1] = (v >> 8) & 0xFF; }
    static void Put32(uint8_t* p, uint32_t v) { Put16(p, v & 0xFFFF), Put16(p + 2, v >> 16); }
    static uint32_t Get16(const uint8_t* p) { return p[0] | p[1] << 8; }
    static uint32_t Get32(const uint8_t* p) { return Get16(p) | Get16(p + 2) << 16; }

    void Begin() {
        fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ < 0) {
            failed_ = true;
            return;
        }
        if (Continue()) return;
        uint8_t header[44] = {'R', 'I', 'F', 'F', 0,   0,   0,   0,
                              'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
        Put32(header + 16, 16);
        Put16(header + 20, 1);
        Put16(header + 22, kChannels);
        Put32(header + 24, kRate);
        Put32(header + 28, kRate * kChannels * kBits / 8);
        Put16(header + 32, kChannels * kBits / 8);
        Put16(header + 34, kBits);
        std::memcpy(header + 36, "data", 4);
        dataStart_ = 44;
        dataBytes_ = 0;
        if (::ftruncate(fd_, 0) != 0 || !WriteAll(header, sizeof header, 0)) {
            ::close(fd_);
            fd_ = -1;
            failed_ = true;
        }
    }

    // True when the open file is a WAV file of our format whose data chunk runs to its end.
    bool Continue() {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || st.st_size < 44 || st.st_size > UINT32_MAX) return false;
        uint8_t head[12];
        if (::pread(fd_, head, 12, 0) != 12 || std::memcmp(head, "RIFF", 4) != 0 ||
            std::memcmp(head + 8, "WAVE", 4) != 0)
            return false;
        bool formatOk = false;
        for (uint64_t at = 12; at + 8 <= uint64_t(st.st_size);) {
            uint8_t chunk[24];
            const ssize_t got = ::pread(fd_, chunk, sizeof chunk, at);
            if (got < 8) return false;
            const uint32_t size = Get32(chunk + 4);
            if (std::memcmp(chunk, "fmt ", 4) == 0) {
                if (got < 24 || size < 16) return false;
                const uint32_t tag = Get16(chunk + 8);
                formatOk = (tag == 1 || tag == 0xFFFE) && Get16(chunk + 10) == kChannels &&
                           Get32(chunk + 12) == uint32_t(kRate) && Get16(chunk + 22) == kBits;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                if (!formatOk) return false;
                dataStart_ = uint32_t(at + 8);
                const uint32_t frame = kChannels * kBits / 8;
                dataBytes_ = uint32_t(st.st_size - dataStart_) / frame * frame;
                return true;
            }
            at += 8 + uint64_t(size) + (size & 1);
        }
        return false;
    }

    bool WriteAll(const uint8_t* data, size_t size, off_t at) {
        while (size > 0) {
            const ssize_t n = ::pwrite(fd_, data, size, at);
            if (n <= 0) return false;
            data += n, size -= size_t(n), at += n;
        }
        return true;
    }

    void WriteSizes() {
        uint8_t size[4];
        Put32(size, dataStart_ - 8 + dataBytes_);
        WriteAll(size, 4, 4);
        Put32(size, dataBytes_);
        WriteAll(size, 4, dataStart_ - 4);
    }

    std::string path_;
    std::mutex mutex_;
    int fd_ = -1;
    bool failed_ = false;
    uint32_t dataStart_ = 44;
    uint32_t dataBytes_ = 0;
};

void EnsureGStreamer() {
    static const bool ready = gst_init_check(nullptr, nullptr, nullptr);
    if (!ready) throw std::runtime_error("GStreamer cannot start");
}

// The converter chain ending in a sink that discards, paced by the clock like a device.
GstElement* PacedSink() {
    GError* error = nullptr;
    GstElement* bin = gst_parse_bin_from_description(
        "audioconvert ! audioresample ! "
        "audio/x-raw,format=S16LE,rate=44100,channels=2,layout=interleaved ! "
        "fakesink name=out sync=true",
        TRUE, &error);
    if (error) g_error_free(error);
    return bin;
}

void WavHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer wav) {
    GstMapInfo map;
    if (!gst_buffer_map(buffer, &map, GST_MAP_READ)) return;
    static_cast<TWavAppender*>(wav)->Write(map.data, map.size);
    gst_buffer_unmap(buffer, &map);
}

}  // namespace

struct TMediaPlayer::TPipeline {
    GstElement* playbin = nullptr;
    GstBus* bus = nullptr;
    std::unique_ptr<TWavAppender> wav;

    TPipeline() {
        EnsureGStreamer();
        const char* choice = std::getenv("VANTOR_AUDIO_SINK");
        const std::string sink = choice ? choice : "";
        GstElement* bin = nullptr;  // null: playbin's own choice of the system's device
        if (sink == "null" || sink.rfind("wav:", 0) == 0) {
            bin = PacedSink();
            if (!bin) throw std::runtime_error("GStreamer cannot build the audio sink");
            if (sink != "null") {
                wav = std::make_unique<TWavAppender>(sink.substr(4));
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
        if (wav) wav->End();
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
