#pragma once

// A sound output that plays nothing: it keeps what it is handed, logs what it is asked, and answers its streams only
// when the test says so, as a sound server would, on the test's own thread.

#include "audio/soundoutput.h"

#include <QStringList>
#include <vector>

class SilentOutput final : public SoundOutput
{
public:
    SilentOutput();
    ~SilentOutput() override;

    // What the output was asked, in order: "open <name> <volume>", "hand <frames>" (the pieces handed for one
    // want() count as one), "volume <volume>", "pause", "resume", "when heard", "drain", "close", "name <name>".
    QStringList log;
    // Every sample handed to a stream, in order.
    std::vector<std::int16_t> handed;
    // The calls that came without the output's lock: none, ever.
    QStringList unlocked;
    // No output to be had: open() gives none.
    bool refuses = false;

    int streams() const { return int(m_streams.size()); }
    // As the server does, each with the lock held, to every stream there is: asks for this many frames more; says
    // that what it was handed is heard in `ms` (to each that asked); that its last frame is heard (to each that asked
    // to be told); that the output went away.
    void want(std::int64_t frames);
    void answerWhenHeard(std::int64_t ms);
    void answerDrain();
    void goAway();

    std::unique_ptr<Stream> open(const QString &media, double volume, Listener &listener) override;
    void setName(const QString &name) override;

protected:
    void lock() override { ++m_locks; }
    void unlock() override { --m_locks; }

private:
    class SilentStream;
    friend class SilentStream;

    void note(const QString &call);
    void hand(const std::int16_t *samples, std::int64_t frames);
    std::vector<SilentStream *> streamsNow() const { return m_streams; }

    std::vector<SilentStream *> m_streams;
    int m_locks = 0;
    bool m_asked = false; // want() asks: what is handed next starts a new entry
};
