/*
 * Stands in for a sound server: nothing plays, and each call made on a stream or on the output
 * passes through note(), which checks that the lock is held and logs the calls that have a name.
 * Samples travel from lend() through write() to hand(), which stores them. Answers go the other
 * way: a stream only records that it asked, and the test later triggers the listener through
 * want(), answerWhenHeard(), answerDrain() or goAway(). Streams enter and leave the output's list
 * themselves, so the output must outlive them.
 */
#include "silentoutput.h"

#include "audio/pcm.h"

#include <algorithm>

namespace {

// The output lends its buffer in pieces this long at most, as a server does.
constexpr std::int64_t kPieceFrames = 1000;

} // namespace

class SilentOutput::SilentStream final : public SoundOutput::Stream
{
public:
    SilentStream(SilentOutput &output, Listener &listener)
        : m_output(output)
        , m_listener(listener)
    {
        m_output.m_streams.push_back(this);
    }
    ~SilentStream() override
    {
        m_output.note(QStringLiteral("close"));
        std::erase(m_output.m_streams, this);
    }

    bool isReady() const override
    {
        m_output.note({});
        return !m_gone;
    }
    std::int64_t writable() const override
    {
        // Never any room of its own accord: frames are asked for through want().
        m_output.note({});
        return 0;
    }
    std::span<std::int16_t> lend(std::int64_t frames) override
    {
        m_output.note({});
        // A request for 2500 frames gets 1000, so the caller has to lend and write again for the
        // rest.
        m_piece.assign(size_t(std::min(frames, kPieceFrames) * Pcm::kChannels), 0);
        return m_piece;
    }
    void write(std::int64_t frames) override
    {
        m_output.note({});
        // The count must not exceed the piece lent, as hand() reads straight from it. Zero frames
        // leave no log entry.
        if (frames > 0)
            m_output.hand(m_piece.data(), frames);
        m_piece.clear();
    }
    void setVolume(double volume) override { m_output.note(QStringLiteral("volume %1").arg(volume, 0, 'f', 4)); }
    void setPaused(bool paused) override { m_output.note(paused ? QStringLiteral("pause") : QStringLiteral("resume")); }
    void whenHeard() override
    {
        m_output.note(QStringLiteral("when heard"));
        m_asksHeard = true;
    }
    bool drain() override
    {
        m_output.note(QStringLiteral("drain"));
        // A stream that is gone refuses, and no drained() will follow.
        m_asksDrain = !m_gone;
        return m_asksDrain;
    }

    // Read and answered by the output.
    SilentOutput &m_output;
    Listener &m_listener;
    bool m_asksHeard = false;
    bool m_asksDrain = false;
    bool m_gone = false;
    std::vector<std::int16_t> m_piece; // lent, until it is written
};

SilentOutput::SilentOutput() = default;
SilentOutput::~SilentOutput() = default;

void SilentOutput::note(const QString &call)
{
    if (m_locks <= 0)
        unlocked << (call.isEmpty() ? QStringLiteral("a stream's buffer") : call);
    if (!call.isEmpty())
        log << call;
}

void SilentOutput::hand(const std::int16_t *samples, std::int64_t frames)
{
    handed.insert(handed.end(), samples, samples + frames * Pcm::kChannels);
    // The exchange comes first so that the mark is cleared even when the log is empty. After
    // want(2500), pieces of 1000, 1000 and 500 become one "hand 2500"; any other entry in between
    // starts a new one.
    if (!std::exchange(m_asked, false) && !log.isEmpty() && log.last().startsWith(QLatin1String("hand ")))
        log.last() = QStringLiteral("hand %1").arg(log.last().mid(5).toLongLong() + frames);
    else
        log << QStringLiteral("hand %1").arg(frames);
}

std::unique_ptr<SoundOutput::Stream> SilentOutput::open(const QString &media, double volume, Listener &listener)
{
    note(QStringLiteral("open %1 %2").arg(media).arg(volume, 0, 'f', 4));
    if (refuses)
        return nullptr;
    return std::make_unique<SilentStream>(*this, listener);
}

void SilentOutput::setName(const QString &name)
{
    note(QStringLiteral("name ") + name);
}

void SilentOutput::want(std::int64_t frames)
{
    Lock lock(*this);
    m_asked = true;
    // Walks a copy of the list, so a listener may close its own stream or open another during the
    // call.
    for (SilentStream *s : streamsNow()) {
        if (!s->m_gone)
            s->m_listener.wanted(frames);
    }
}

void SilentOutput::answerWhenHeard(std::int64_t ms)
{
    Lock lock(*this);
    for (SilentStream *s : streamsNow()) {
        // Cleared before the call, so that a new request made inside heardIn() is kept for the
        // next answer.
        if (std::exchange(s->m_asksHeard, false))
            s->m_listener.heardIn(ms);
    }
}

void SilentOutput::answerDrain()
{
    Lock lock(*this);
    for (SilentStream *s : streamsNow()) {
        if (std::exchange(s->m_asksDrain, false))
            s->m_listener.drained();
    }
}

void SilentOutput::goAway()
{
    Lock lock(*this);
    for (SilentStream *s : streamsNow()) {
        s->m_gone = true;
        // Pending requests are dropped before lost(), after which the stream may no longer exist.
        s->m_asksHeard = s->m_asksDrain = false;
        s->m_listener.lost();
    }
}
