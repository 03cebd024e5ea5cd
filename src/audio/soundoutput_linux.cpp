// The sound output on PulseAudio (or PipeWire through its PulseAudio service), through libpulse: one connection
// on a threaded main loop, made when the first stream wants it and made again after the server went away.

#include "audio/pcm.h"
#include "audio/soundoutput.h"

#include <QSet>
#include <pulse/pulseaudio.h>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kFrameBytes = Pcm::kChannels * sizeof(std::int16_t);
constexpr double kBufferedSeconds = 2.0; // held on the server
constexpr double kRefillSeconds = 0.5; // the server asks for more when this much has played
constexpr double kStartSeconds = 0.1; // playback starts with this much on the server

std::uint32_t bytesFor(double seconds)
{
    return std::uint32_t(std::int64_t(seconds * Pcm::kRate) * kFrameBytes);
}

pa_cvolume cvolume(double linear)
{
    pa_cvolume v;
    pa_cvolume_set(&v, Pcm::kChannels, pa_sw_volume_from_linear(linear));
    return v;
}

// Tells the server the game's name, as `update` hands it a property list holding only that; the operation it
// starts is not waited for.
template<typename Update> void sendName(const QByteArray &name, Update update)
{
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, name.constData());
    if (pa_operation *op = update(props))
        pa_operation_unref(op);
    pa_proplist_free(props);
}

class PulseStream;

class PulseOutput final : public SoundOutput
{
public:
    PulseOutput();
    ~PulseOutput() override;

    std::unique_ptr<Stream> open(const QString &media, double volume, Listener &listener) override;
    void setName(const QString &name) override;

    pa_context *context() const { return m_context; }
    const QByteArray &name() const { return m_name; }
    void forget(PulseStream *stream) { m_streams.remove(stream); }

protected:
    void lock() override { pa_threaded_mainloop_lock(m_loop); }
    void unlock() override { pa_threaded_mainloop_unlock(m_loop); }

private:
    bool isReady();

    pa_threaded_mainloop *m_loop;
    pa_context *m_context = nullptr;
    QByteArray m_name;
    QSet<PulseStream *> m_streams; // renamed with the game
};

// A playback stream. Its callbacks run on the main loop's thread, under the lock, as every call does.
class PulseStream final : public SoundOutput::Stream
{
public:
    PulseStream(PulseOutput &output, pa_stream *stream, double volume, SoundOutput::Listener &listener);
    ~PulseStream() override;

    bool isReady() const override { return pa_stream_get_state(m_stream) == PA_STREAM_READY; }
    std::int64_t writable() const override;
    std::span<std::int16_t> lend(std::int64_t frames) override;
    void write(std::int64_t frames) override;
    void setVolume(double volume) override;
    void setPaused(bool paused) override;
    void whenHeard() override { await(pa_stream_update_timing_info(m_stream, &PulseStream::timed, this)); }
    bool drain() override;

    bool connect();
    void rename(const QByteArray &name);

private:
    void await(pa_operation *op);
    void applyVolume();
    static void timed(pa_stream *s, int success, void *self);
    static void drained(pa_stream *, int success, void *self);
    static void closeWhenCreated(pa_stream *s, void *);

    PulseOutput &m_output;
    pa_stream *m_stream;
    SoundOutput::Listener &m_listener;
    double m_volume;
    bool m_paused = false;
    void *m_lent = nullptr;
    // What the server has still to answer that calls back into this stream: cancelled when the stream goes, while
    // the server may still be on its way with the answer.
    std::vector<pa_operation *> m_asked;
};

PulseOutput::PulseOutput()
    : m_loop(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_set_name(m_loop, "sound server");
    pa_threaded_mainloop_start(m_loop);
}

PulseOutput::~PulseOutput()
{
    pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_free(m_loop);
}

void PulseOutput::setName(const QString &name)
{
    m_name = name.toUtf8();
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        sendName(m_name, [this](pa_proplist *props) {
            return pa_context_proplist_update(m_context, PA_UPDATE_REPLACE, props, nullptr, nullptr);
        });
    for (PulseStream *stream : std::as_const(m_streams))
        stream->rename(m_name);
}

bool PulseOutput::isReady()
{
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, m_name.constData());
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, kIcon);
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, kIcon);
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), m_name.constData(), props);
    pa_proplist_free(props);
    pa_context_set_state_callback(
        m_context,
        [](pa_context *, void *loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0); },
        m_loop);
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        pa_threaded_mainloop_wait(m_loop);
    }
}

std::unique_ptr<SoundOutput::Stream> PulseOutput::open(const QString &media, double volume, Listener &listener)
{
    if (!isReady())
        return nullptr;
    pa_proplist *props = pa_proplist_new();
    const QByteArray name = media.toUtf8();
    pa_proplist_sets(props, PA_PROP_MEDIA_NAME, name.constData());
    pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, m_name.constData());
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, kIcon);
    const pa_sample_spec format { PA_SAMPLE_S16LE, Pcm::kRate, Pcm::kChannels };
    pa_stream *s = pa_stream_new_with_proplist(m_context, name.constData(), &format, nullptr, props);
    pa_proplist_free(props);
    if (!s)
        return nullptr;
    auto stream = std::make_unique<PulseStream>(*this, s, volume, listener);
    if (!stream->connect())
        return nullptr;
    m_streams.insert(stream.get());
    return stream;
}

PulseStream::PulseStream(PulseOutput &output, pa_stream *stream, double volume, SoundOutput::Listener &listener)
    : m_output(output)
    , m_stream(stream)
    , m_listener(listener)
    , m_volume(volume)
{
    pa_stream_set_write_callback(
        m_stream,
        [](pa_stream *, size_t bytes, void *self) {
            static_cast<PulseStream *>(self)->m_listener.wanted(std::int64_t(bytes) / kFrameBytes);
        },
        this);
    pa_stream_set_state_callback(
        m_stream,
        [](pa_stream *s, void *self) {
            auto *stream = static_cast<PulseStream *>(self);
            const pa_stream_state_t state = pa_stream_get_state(s);
            if (state == PA_STREAM_READY) {
                stream->applyVolume();
                if (stream->m_paused)
                    stream->setPaused(true);
            } else if (!PA_STREAM_IS_GOOD(state))
                stream->m_listener.lost();
        },
        this);
}

bool PulseStream::connect()
{
    pa_buffer_attr attr;
    attr.maxlength = std::uint32_t(-1);
    attr.tlength = bytesFor(kBufferedSeconds);
    attr.prebuf = bytesFor(kStartSeconds);
    attr.minreq = bytesFor(kRefillSeconds);
    attr.fragsize = std::uint32_t(-1);
    const pa_cvolume v = cvolume(m_volume);
    return pa_stream_connect_playback(m_stream, nullptr, &attr, PA_STREAM_NOFLAGS, &v, nullptr) >= 0;
}

PulseStream::~PulseStream()
{
    m_output.forget(this);
    for (pa_operation *op : std::exchange(m_asked, {})) {
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_operation_cancel(op);
        pa_operation_unref(op);
    }
    pa_stream_set_write_callback(m_stream, nullptr, nullptr);
    if (pa_stream_get_state(m_stream) == PA_STREAM_CREATING) {
        // The server has not answered for the stream yet, and refuses to let go of it before it has: it would stay
        // at the server, silent, for the rest of the run. It goes once the server has it; until then the reference
        // stays with the callback.
        pa_stream_set_state_callback(m_stream, &PulseStream::closeWhenCreated, nullptr);
    } else {
        pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        pa_stream_disconnect(m_stream);
        pa_stream_unref(m_stream);
    }
}

void PulseStream::closeWhenCreated(pa_stream *s, void *)
{
    const pa_stream_state_t state = pa_stream_get_state(s);
    if (state == PA_STREAM_READY) {
        pa_stream_disconnect(s);
    } else if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        pa_stream_set_state_callback(s, nullptr, nullptr);
        pa_stream_unref(s);
    }
}

void PulseStream::await(pa_operation *op)
{
    if (!op)
        return;
    // The answered ones go, so that a stream that loops for hours holds a few.
    std::erase_if(m_asked, [](pa_operation *o) {
        if (pa_operation_get_state(o) == PA_OPERATION_RUNNING)
            return false;
        pa_operation_unref(o);
        return true;
    });
    m_asked.push_back(op);
}

std::int64_t PulseStream::writable() const
{
    const size_t bytes = pa_stream_writable_size(m_stream);
    return bytes == size_t(-1) ? 0 : std::int64_t(bytes) / kFrameBytes;
}

// The server lends its buffer a piece at a time (about 64 KiB).
std::span<std::int16_t> PulseStream::lend(std::int64_t frames)
{
    void *data = nullptr;
    size_t size = size_t(frames * kFrameBytes);
    if (pa_stream_begin_write(m_stream, &data, &size) < 0 || !data || size < size_t(kFrameBytes))
        return {};
    m_lent = data;
    return { static_cast<std::int16_t *>(data), size / kFrameBytes * Pcm::kChannels };
}

void PulseStream::write(std::int64_t frames)
{
    if (frames > 0)
        pa_stream_write(m_stream, m_lent, size_t(frames * kFrameBytes), nullptr, 0, PA_SEEK_RELATIVE);
    else
        pa_stream_cancel_write(m_stream);
    m_lent = nullptr;
}

void PulseStream::timed(pa_stream *s, int success, void *self)
{
    pa_usec_t latency = 0;
    int negative = 0;
    if (!success || pa_stream_get_latency(s, &latency, &negative) < 0 || negative)
        latency = 0;
    static_cast<PulseStream *>(self)->m_listener.heardIn(std::int64_t(latency / 1000));
}

bool PulseStream::drain()
{
    pa_operation *op = pa_stream_drain(m_stream, &PulseStream::drained, this);
    await(op);
    return op;
}

void PulseStream::drained(pa_stream *, int success, void *self)
{
    if (success)
        static_cast<PulseStream *>(self)->m_listener.drained();
}

// A stream the server has not taken yet stops or plays once it does.
void PulseStream::setPaused(bool paused)
{
    m_paused = paused;
    if (isReady()) {
        if (pa_operation *op = pa_stream_cork(m_stream, paused ? 1 : 0, nullptr, nullptr))
            pa_operation_unref(op);
    }
}

void PulseStream::setVolume(double volume)
{
    m_volume = volume;
    applyVolume();
}

// The stream's volume on the server, so that what it holds already is heard at the new one.
void PulseStream::applyVolume()
{
    if (!isReady())
        return;
    const pa_cvolume v = cvolume(m_volume);
    if (pa_operation *op
        = pa_context_set_sink_input_volume(m_output.context(), pa_stream_get_index(m_stream), &v, nullptr, nullptr))
        pa_operation_unref(op);
}

void PulseStream::rename(const QByteArray &name)
{
    if (isReady())
        sendName(name, [this](pa_proplist *props) {
            return pa_stream_proplist_update(m_stream, PA_UPDATE_REPLACE, props, nullptr, nullptr);
        });
}

} // namespace

SoundOutput &SoundOutput::system()
{
    static PulseOutput output;
    return output;
}
