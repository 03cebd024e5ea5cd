#include "audio/soundstream.h"

#include "audio/mix.h"
#include "audio/pcm.h"
#include "audio/soundoutput.h"

#include <QFileInfo>
#include <QPointer>
#include <utility>

namespace {

constexpr double kFirstSeconds = 0.25; // the stream opens once this much is rendered
// ending() comes this long before the output has played the last sample: time enough for the game's thread to
// queue the beginning behind the end even when it is busy for a moment.
constexpr int kEndLeadMs = 250;

} // namespace

// What the output's stream plays and is told: touched under the output's lock only, on its thread or the game's.
struct SoundStream::Link final : SoundOutput::Listener
{
    Link(std::shared_ptr<const Pcm> pcm, SoundStream *owner)
        : pcm(std::move(pcm))
        , owner(owner)
    { }

    std::shared_ptr<const Pcm> pcm;
    SoundStream *owner; // cleared before the owner goes
    std::unique_ptr<SoundOutput::Stream> out; // none: silent, by the clock
    std::int64_t next = 0; // the frame of the recording the output is handed next
    bool endHanded = false; // its last frame is with the output

    // Hands the output up to this many frames, as far as the recording is rendered (see SoundStream::feed for the
    // rest), in as many pieces as the output lends its buffer in; once the last frame is with it, asks when it is
    // heard.
    void write(std::int64_t frames)
    {
        const bool complete = pcm->isComplete();
        frames = std::min(frames, pcm->frames() - next);
        while (frames > 0) {
            const std::span<std::int16_t> piece = out->lend(frames);
            if (piece.empty())
                return;
            const std::int64_t copied = pcm->copy(
                next, piece.data(), std::min<std::int64_t>(frames, std::int64_t(piece.size()) / Pcm::kChannels));
            if (copied <= 0) {
                out->write(0);
                return;
            }
            if (Mix::isMono())
                Mix::toMono(piece.data(), copied);
            next += copied;
            frames -= copied;
            out->write(copied);
        }
        if (complete && next >= pcm->frames() && !endHanded) {
            endHanded = true;
            out->whenHeard();
        }
    }

    // The recording again from its first frame, written right behind its last.
    void rewind()
    {
        next = 0;
        endHanded = false;
    }

    void wanted(std::int64_t frames) override { write(frames); }

    void heardIn(std::int64_t ms) override
    {
        if (SoundStream *o = owner) {
            const QDeadlineTimer heard(ms, Qt::PreciseTimer);
            QMetaObject::invokeMethod(
                o, [o, heard] { o->endBefore(heard); }, Qt::QueuedConnection);
        }
    }

    void drained() override
    {
        if (owner)
            QMetaObject::invokeMethod(owner, &SoundStream::onDrained, Qt::QueuedConnection);
    }

    void lost() override
    {
        if (owner)
            QMetaObject::invokeMethod(owner, &SoundStream::onServerLost, Qt::QueuedConnection);
    }
};

SoundStream::SoundStream(std::shared_ptr<const Pcm> pcm, QObject *parent)
    : SoundStream(std::move(pcm), SoundOutput::system(), parent)
{ }

SoundStream::SoundStream(std::shared_ptr<const Pcm> pcm, SoundOutput &output, QObject *parent)
    : QObject(parent)
    , m_pcm(std::move(pcm))
    , m_output(output)
{
    m_output.followLanguage();
    m_end.setSingleShot(true);
    m_end.setTimerType(Qt::PreciseTimer);
    connect(&m_end, &QTimer::timeout, this, &SoundStream::onEnded);
    m_renderWatch.setInterval(10);
    connect(&m_renderWatch, &QTimer::timeout, this, &SoundStream::onRendered);
    connect(&Mix::instance(), &Mix::duckingChanged, this, &SoundStream::applyVolume);
}

SoundStream::~SoundStream()
{
    disconnectFromServer();
}

void SoundStream::disconnectFromServer()
{
    if (!m_link || !m_link->out)
        return;
    SoundOutput::Lock lock(m_output);
    m_link->owner = nullptr; // nothing more is told to this object
    m_link->out.reset();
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
    if (m_link && m_link->out) {
        SoundOutput::Lock lock(m_output);
        m_link->out->setPaused(false);
        // Stopped in its last stretch, it times its end once more.
        if (!again && m_link->endHanded && m_link->out->isReady())
            m_link->out->whenHeard();
    }
    onRendered();
}

bool SoundStream::goesOnInTheSameStream()
{
    if (!m_link || !m_link->out)
        return false;
    SoundOutput::Lock lock(m_output);
    if (!m_link->out->isReady())
        return false;
    // The beginning is written right behind the end (by feed()).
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
    if (m_link && m_link->out) {
        SoundOutput::Lock lock(m_output);
        m_link->out->setPaused(true);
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
    applyVolume();
}

void SoundStream::applyVolume()
{
    if (m_link && m_link->out) {
        SoundOutput::Lock lock(m_output);
        m_link->out->setVolume(m_volume * Mix::instance().ducking());
    }
}

// Runs while the stream plays and its recording is still being rendered, or the output has not taken it yet.
void SoundStream::onRendered()
{
    const bool complete = m_pcm->isComplete();
    if (!m_playing) {
        m_renderWatch.stop();
        return;
    }
    if (!m_link && !open())
        return;
    if (m_link->out) {
        feed(complete);
        return;
    }
    // No sound output: the recording plays silently, by the clock, and ends when it would have.
    if (!complete) {
        m_renderWatch.start();
        return;
    }
    m_renderWatch.stop();
    m_end.start(int(std::max<qint64>(0, length() - position())));
}

// Opens the stream on the output, once the first stretch of the recording is rendered; false until then, and for a
// recording with nothing in it, which is silent and never at an end.
bool SoundStream::open()
{
    const bool complete = m_pcm->isComplete();
    if (!complete && m_pcm->frames() < std::int64_t(kFirstSeconds * Pcm::kRate)) {
        m_renderWatch.start();
        return false;
    }
    if (complete && m_pcm->frames() == 0) {
        m_renderWatch.stop();
        return false;
    }
    m_link = std::make_unique<Link>(m_pcm, this);
    const QString name = QFileInfo(m_pcm->file()).fileName();
    SoundOutput::Lock lock(m_output);
    m_link->out
        = m_output.open(name.isEmpty() ? QStringLiteral("sound") : name, m_volume * Mix::instance().ducking(), *m_link);
    return true;
}

// The output asks for more only as it plays what it has. While the recording is still being rendered, what the
// renderer adds goes to the output here, whether it asked or not; once it is all there, the output's own requests
// take the rest.
void SoundStream::feed(bool complete)
{
    SoundOutput::Lock lock(m_output);
    const bool ready = m_link->out->isReady();
    if (ready)
        m_link->write(m_link->out->writable()); // also times the end, once it is handed over
    if (ready && complete)
        m_renderWatch.stop();
    else
        m_renderWatch.start();
}

void SoundStream::onServerLost()
{
    // The output went away (or refused the stream): the rest plays silently, by the clock.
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
    if (m_link && m_link->out) {
        SoundOutput::Lock lock(m_output);
        m_draining = m_link->out->drain();
    }
    if (!m_draining)
        emit finished();
}

void SoundStream::onDrained()
{
    if (m_finished && std::exchange(m_draining, false))
        emit finished();
}
