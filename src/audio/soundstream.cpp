#include "audio/soundstream.h"

#include "audio/mix.h"
#include "audio/pcm.h"
#include "audio/soundserver.h"
#include "i18n/words.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <pulse/pulseaudio.h>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kFrameBytes = Pcm::kChannels * sizeof(std::int16_t);
constexpr double kBufferedSeconds = 2.0; // held on the server
constexpr double kRefillSeconds = 0.5; // the server asks for more when this much has played
constexpr double kStartSeconds = 0.1; // playback starts with this much on the server
constexpr double kFirstSeconds = 0.25; // the stream opens once this much is rendered
// ending() comes this long before the server has played the last sample: time enough for the game's thread to
// queue the beginning behind the end even when it is busy for a moment.
constexpr int kEndLeadMs = 250;

std::uint32_t bytesFor(double seconds)
{
    return std::uint32_t(std::int64_t(seconds * Pcm::kRate) * kFrameBytes);
}

bool isReady(pa_stream *stream)
{
    return stream && pa_stream_get_state(stream) == PA_STREAM_READY;
}

pa_cvolume cvolume(double linear)
{
    pa_cvolume v;
    pa_cvolume_set(&v, Pcm::kChannels, pa_sw_volume_from_linear(linear));
    return v;
}

// The streams alive, on the game's thread: a change of language renames them in the mixer.
QSet<SoundStream *> &liveStreams()
{
    static QSet<SoundStream *> streams;
    return streams;
}

} // namespace

// The server's side of a stream: everything here is touched under the server's lock only.
struct SoundStream::Link
{
    pa_stream *stream = nullptr;
    std::shared_ptr<const Pcm> pcm;
    std::int64_t next = 0; // the frame of the recording the server is handed next
    bool endHanded = false; // its last frame is with the server
    bool corked = false;
    double volume = 1.0;
    SoundStream *owner = nullptr; // cleared before the owner goes
    // What the server has still to answer that calls back into this link: cancelled when the link closes, for the
    // link goes with its owner while the server may still be on its way with the answer.
    std::vector<pa_operation *> asked;

    void await(pa_operation *op)
    {
        if (!op)
            return;
        // The answered ones go, so that a stream that loops for hours holds a few.
        std::erase_if(asked, [](pa_operation *o) {
            if (pa_operation_get_state(o) == PA_OPERATION_RUNNING)
                return false;
            pa_operation_unref(o);
            return true;
        });
        asked.push_back(op);
    }

    // Hands the server what it asked for, as far as it is rendered (see onRendered for the rest). The server
    // lends its buffer a piece at a time (about 64 KiB), so the request is filled in as many pieces.
    void write(size_t bytes)
    {
        const bool complete = pcm->isComplete();
        std::int64_t frames = std::min(std::int64_t(bytes) / kFrameBytes, pcm->frames() - next);
        while (frames > 0) {
            void *data = nullptr;
            size_t size = size_t(frames * kFrameBytes);
            if (pa_stream_begin_write(stream, &data, &size) < 0 || !data || size < size_t(kFrameBytes))
                return;
            const std::int64_t copied = pcm->copy(next, static_cast<std::int16_t *>(data),
                                                  std::min<std::int64_t>(frames, std::int64_t(size) / kFrameBytes));
            if (copied <= 0) {
                pa_stream_cancel_write(stream);
                return;
            }
            if (Mix::isMono())
                Mix::toMono(static_cast<std::int16_t *>(data), copied);
            next += copied;
            frames -= copied;
            pa_stream_write(stream, data, size_t(copied * kFrameBytes), nullptr, 0, PA_SEEK_RELATIVE);
        }
        if (complete && next >= pcm->frames() && !endHanded) {
            endHanded = true;
            askWhenHeard();
        }
    }

    // The recording again from its first frame, written right behind its last.
    void rewind()
    {
        next = 0;
        endHanded = false;
    }

    // What the server holds is heard within its latency: the last frame handed to it, when that is the end.
    void askWhenHeard() { await(pa_stream_update_timing_info(stream, &Link::timed, this)); }

    static void timed(pa_stream *s, int success, void *self)
    {
        auto *link = static_cast<Link *>(self);
        pa_usec_t latency = 0;
        int negative = 0;
        if (!success || pa_stream_get_latency(s, &latency, &negative) < 0 || negative)
            latency = 0;
        if (SoundStream *owner = link->owner) {
            const QDeadlineTimer heard(qint64(latency / 1000), Qt::PreciseTimer);
            QMetaObject::invokeMethod(
                owner, [owner, heard] { owner->endBefore(heard); }, Qt::QueuedConnection);
        }
    }

    // Told once the server has played everything it was given.
    bool drain()
    {
        pa_operation *op = pa_stream_drain(stream, &Link::drained, this);
        await(op);
        return op;
    }

    static void drained(pa_stream *, int success, void *self)
    {
        auto *link = static_cast<Link *>(self);
        if (success && link->owner)
            QMetaObject::invokeMethod(link->owner, &SoundStream::onDrained, Qt::QueuedConnection);
    }

    // Stops or resumes the server's playback; a stream the server has not taken yet takes it when it does.
    void cork(bool stopped)
    {
        corked = stopped;
        if (stream && pa_stream_get_state(stream) == PA_STREAM_READY) {
            if (pa_operation *op = pa_stream_cork(stream, stopped ? 1 : 0, nullptr, nullptr))
                pa_operation_unref(op);
        }
    }

    void applyVolume()
    {
        if (stream && pa_stream_get_state(stream) == PA_STREAM_READY) {
            const pa_cvolume v = cvolume(volume);
            if (pa_operation *op = pa_context_set_sink_input_volume(SoundServer::instance().context(),
                                                                    pa_stream_get_index(stream), &v, nullptr, nullptr))
                pa_operation_unref(op);
        }
    }

    void close()
    {
        for (pa_operation *op : std::exchange(asked, {})) {
            if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
                pa_operation_cancel(op);
            pa_operation_unref(op);
        }
        if (!stream)
            return;
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        if (pa_stream_get_state(stream) == PA_STREAM_CREATING) {
            // The server has not answered for the stream yet, and refuses to let go of it before it has: it
            // would stay at the server, silent, for the rest of the run. It goes once the server has it; until
            // then the reference stays with the callback.
            pa_stream_set_state_callback(stream, &Link::closeWhenCreated, nullptr);
        } else {
            pa_stream_set_state_callback(stream, nullptr, nullptr);
            pa_stream_disconnect(stream);
            pa_stream_unref(stream);
        }
        stream = nullptr;
    }

    static void closeWhenCreated(pa_stream *s, void *)
    {
        const pa_stream_state_t state = pa_stream_get_state(s);
        if (state == PA_STREAM_READY) {
            pa_stream_disconnect(s);
        } else if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
            pa_stream_set_state_callback(s, nullptr, nullptr);
            pa_stream_unref(s);
        }
    }
};

SoundStream::SoundStream(std::shared_ptr<const Pcm> pcm, QObject *parent)
    : QObject(parent)
    , m_pcm(std::move(pcm))
{
    // The mixer lists the game under its name in the language it shows, from the moment it changes.
    static const bool following = [] {
        i18n::follow(QCoreApplication::instance(), [] {
            SoundServer::Lock lock;
            SoundServer::instance().rename();
            for (SoundStream *stream : std::as_const(liveStreams())) {
                if (stream->m_link)
                    SoundServer::rename(stream->m_link->stream);
            }
        });
        return true;
    }();
    Q_UNUSED(following);
    liveStreams().insert(this);
    m_end.setSingleShot(true);
    m_end.setTimerType(Qt::PreciseTimer);
    connect(&m_end, &QTimer::timeout, this, &SoundStream::onEnded);
    m_renderWatch.setInterval(10);
    connect(&m_renderWatch, &QTimer::timeout, this, &SoundStream::onRendered);
}

SoundStream::~SoundStream()
{
    liveStreams().remove(this);
    disconnectFromServer();
}

void SoundStream::disconnectFromServer()
{
    if (!m_link)
        return;
    SoundServer::Lock lock;
    m_link->owner = nullptr; // nothing more is told to this object
    m_link->close();
}

void SoundStream::play()
{
    if (m_playing)
        return;
    const bool again = std::exchange(m_finished, false);
    if (again) {
        m_playedMs = 0;
        m_draining = false;
        if (!goesOnInTheSameStream()) {
            disconnectFromServer();
            m_link.reset();
        }
    }
    m_playing = true;
    m_clock.start();
    if (m_link) {
        SoundServer::Lock lock;
        m_link->cork(false);
        // Stopped in its last stretch, it times its end once more.
        if (!again && m_link->endHanded && isReady(m_link->stream))
            m_link->askWhenHeard();
    }
    onRendered();
}

bool SoundStream::goesOnInTheSameStream()
{
    if (!m_link)
        return false;
    SoundServer::Lock lock;
    if (!isReady(m_link->stream))
        return false;
    // The beginning is written right behind the end (by onRendered).
    m_link->rewind();
    return true;
}

void SoundStream::stop()
{
    if (!m_playing)
        return;
    m_playedMs += m_clock.elapsed();
    m_playing = false;
    m_end.stop();
    if (m_link) {
        SoundServer::Lock lock;
        m_link->cork(true);
    }
}

qint64 SoundStream::position() const
{
    if (m_finished)
        return length();
    const qint64 at = m_playedMs + (m_playing ? m_clock.elapsed() : 0);
    const qint64 total = length();
    return total > 0 ? std::min(at, total) : at;
}

qint64 SoundStream::length() const
{
    return m_pcm->isComplete() ? Pcm::framesToMs(m_pcm->frames()) : 0;
}

void SoundStream::setVolume(double volume)
{
    m_volume = volume;
    if (m_link) {
        SoundServer::Lock lock;
        m_link->volume = volume;
        m_link->applyVolume();
    }
}

bool SoundStream::isHeard() const
{
    if (!m_link)
        return false;
    SoundServer::Lock lock;
    return m_link->stream && PA_STREAM_IS_GOOD(pa_stream_get_state(m_link->stream));
}

void SoundStream::onRendered()
{
    const bool complete = m_pcm->isComplete();
    if (!m_playing) {
        m_renderWatch.stop();
        return;
    }
    if (!m_link) {
        if (!complete && m_pcm->frames() < std::int64_t(kFirstSeconds * Pcm::kRate)) {
            m_renderWatch.start();
            return;
        }
        if (complete && m_pcm->frames() == 0) {
            // Nothing to play: silent, and never at an end.
            m_renderWatch.stop();
            return;
        }
        auto link = std::make_shared<Link>();
        link->pcm = m_pcm;
        link->owner = this;
        link->volume = m_volume;
        SoundServer::Lock lock;
        if (SoundServer::instance().isReady()) {
            pa_proplist *props = pa_proplist_new();
            const QByteArray name = QFileInfo(m_pcm->file()).fileName().toUtf8();
            pa_proplist_sets(props, PA_PROP_MEDIA_NAME, name.isEmpty() ? "sound" : name.constData());
            pa_proplist_sets(props, PA_PROP_MEDIA_ROLE, "game");
            pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, SoundServer::applicationName().constData());
            pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, SoundServer::iconName());
            const pa_sample_spec format { PA_SAMPLE_S16LE, Pcm::kRate, Pcm::kChannels };
            link->stream = pa_stream_new_with_proplist(SoundServer::instance().context(), name.constData(), &format,
                                                       nullptr, props);
            pa_proplist_free(props);
        }
        if (link->stream) {
            pa_stream_set_write_callback(
                link->stream, [](pa_stream *, size_t bytes, void *self) { static_cast<Link *>(self)->write(bytes); },
                link.get());
            pa_stream_set_state_callback(
                link->stream,
                [](pa_stream *s, void *self) {
                    auto *l = static_cast<Link *>(self);
                    const pa_stream_state_t state = pa_stream_get_state(s);
                    if (state == PA_STREAM_READY) {
                        l->applyVolume();
                        if (l->corked)
                            l->cork(true);
                    } else if (!PA_STREAM_IS_GOOD(state) && l->owner)
                        QMetaObject::invokeMethod(l->owner, &SoundStream::onServerLost, Qt::QueuedConnection);
                },
                link.get());
            pa_buffer_attr attr;
            attr.maxlength = std::uint32_t(-1);
            attr.tlength = bytesFor(kBufferedSeconds);
            attr.prebuf = bytesFor(kStartSeconds);
            attr.minreq = bytesFor(kRefillSeconds);
            attr.fragsize = std::uint32_t(-1);
            const pa_cvolume v = cvolume(m_volume);
            if (pa_stream_connect_playback(link->stream, nullptr, &attr, PA_STREAM_NOFLAGS, &v, nullptr) < 0)
                link->close();
        }
        m_link = std::move(link);
    }
    if (m_link->stream) {
        // The server asks for more only as it plays what it has. While the recording is still being rendered,
        // what the renderer adds goes to the server here, whether it asked or not; once it is all there, the
        // server's own requests take the rest.
        SoundServer::Lock lock;
        pa_stream *s = m_link->stream;
        const bool ready = pa_stream_get_state(s) == PA_STREAM_READY;
        if (ready) {
            const size_t writable = pa_stream_writable_size(s);
            m_link->write(writable == size_t(-1) ? 0 : writable); // also times the end, once it is handed over
        }
        if (ready && complete)
            m_renderWatch.stop();
        else
            m_renderWatch.start();
        return;
    }
    // No sound server: the recording plays silently, by the clock, and ends when it would have.
    if (!complete) {
        m_renderWatch.start();
        return;
    }
    m_renderWatch.stop();
    m_end.start(int(std::max<qint64>(0, length() - position())));
}

void SoundStream::onServerLost()
{
    // The server went away (or refused the stream): the rest plays silently, by the clock.
    disconnectFromServer();
    if (std::exchange(m_draining, false))
        emit finished();
    else if (m_playing && !m_finished)
        onRendered();
}

void SoundStream::endBefore(QDeadlineTimer heard)
{
    // Stopped meanwhile, the end is timed again when it plays on.
    if (m_playing && !m_finished)
        m_end.start(int(std::max<qint64>(0, heard.remainingTime() - kEndLeadMs)));
}

void SoundStream::onEnded()
{
    m_playedMs = length();
    m_playing = false;
    m_finished = true;
    const QPointer<SoundStream> self(this);
    emit ending();
    if (!self || !m_finished)
        return; // gone, or playing again
    if (m_link && m_link->stream) {
        SoundServer::Lock lock;
        m_draining = m_link->drain();
    }
    if (!m_draining)
        emit finished();
}

void SoundStream::onDrained()
{
    if (m_finished && std::exchange(m_draining, false))
        emit finished();
}
