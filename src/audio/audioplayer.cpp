#include "audio/audioplayer.h"

#include "audio/audiogate.h"
#include "audio/mix.h"
#include "audio/pcm.h"
#include "audio/soundstream.h"

#include <cmath>
#include <utility>

AudioPlayer::AudioPlayer(AudioGate *gate, QObject *parent)
    : MusicPlayer(parent)
    , m_gate(gate)
{ }

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::open()
{
    // Until the gate opens the piece is silent and at position 0.
    runThrough(m_gate, this, [this] {
        if (m_stream)
            return;
        if (!m_pcm || m_pcm->file() != fileName())
            m_pcm = Pcm::render(fileName());
        m_stream = new SoundStream(m_pcm, this);
        m_stream->setVolume(m_loudness);
        // Told once the piece has played to its end; a piece that never plays never ends and never loops.
        connect(m_stream, &SoundStream::finished, this, [this] {
            if (length() > 0) {
                m_telling = true;
                emit notified();
                m_telling = false;
            }
        });
    });
}

void AudioPlayer::play()
{
    runThrough(m_gate, this, [this] {
        if (m_stream)
            m_stream->play();
    });
}

void AudioPlayer::stop()
{
    runThrough(m_gate, this, [this] {
        if (m_stream)
            m_stream->stop();
    });
}

void AudioPlayer::close()
{
    runThrough(m_gate, this, [this] {
        if (!m_stream)
            return;
        // The loop closes the piece from inside its own end notification: there the stream goes once that
        // is over. Anywhere else it goes now, with the samples it held, rather than when control is back in
        // the event loop, which a window's sequences may keep from it for seconds.
        SoundStream *stream = std::exchange(m_stream, nullptr);
        stream->stop();
        stream->disconnect(this);
        if (m_telling)
            stream->deleteLater();
        else
            delete stream;
    });
}

void AudioPlayer::release()
{
    // A closed piece's samples go with the last stream that plays them.
    if (!m_stream)
        m_pcm.reset();
}

qint64 AudioPlayer::position() const
{
    return m_stream ? m_stream->position() : 0;
}

qint64 AudioPlayer::length() const
{
    return m_stream ? m_stream->length() : 0;
}

void AudioPlayer::setLoudness(double loudness)
{
    // The volume control steps evenly; heard loudness follows it best on a logarithmic scale, which this
    // turns into the amplitude factor the sound server takes (full at 0.99 and above).
    m_loudness = loudness <= 0 ? 0.0 : loudness > 0.99 ? 1.0 : -std::log(1 - loudness) / std::log(100.0);
    // Ducked for the game's voice by exactly the player's decibels.
    m_loudness *= Mix::instance().ducking();
    if (m_stream)
        m_stream->setVolume(m_loudness);
}

double AudioPlayer::appliedLoudness() const
{
    return m_stream ? m_stream->volume() : m_loudness;
}
