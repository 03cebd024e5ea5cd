#include "services/audioplayer.h"

#include "services/audiogate.h"
#include "services/pcm.h"
#include "services/soundstream.h"

#include <cmath>

AudioPlayer::AudioPlayer(AudioGate *gate, QObject *parent)
    : MusicPlayer(parent)
    , m_gate(gate)
{
}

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
            if (length() > 0)
                emit notified();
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
        // The loop closes the piece from inside its own end notification: the stream goes once that is over.
        m_stream->stop();
        m_stream->disconnect(this);
        m_stream->deleteLater();
        m_stream = nullptr;
    });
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
    if (m_stream)
        m_stream->setVolume(m_loudness);
}

double AudioPlayer::appliedLoudness() const
{
    return m_stream ? m_stream->volume() : m_loudness;
}
