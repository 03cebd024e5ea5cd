#include "audio/audioplayer.h"

#include "audio/audiogate.h"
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
        const bool same = m_pcm && m_pcm->file() == fileName();
        if (!same)
            m_pcm = Pcm::render(fileName());
        if (m_ending && same) {
            // The loop opens the piece again from inside its end: it goes on in the stream that plays the end.
            m_stream = std::exchange(m_ending, nullptr);
        } else {
            m_stream = new SoundStream(m_pcm, this);
            // Told as the piece plays to its end; a piece that never plays never ends and never loops.
            connect(m_stream, &SoundStream::ending, this, [this] {
                if (length() > 0) {
                    m_telling = true;
                    emit notified();
                    m_telling = false;
                }
                // Closed there and not opened again, it goes once its last sample is heard.
                if (SoundStream *ended = std::exchange(m_ending, nullptr)) {
                    ended->disconnect(this);
                    connect(ended, &SoundStream::finished, ended, &QObject::deleteLater);
                }
            });
        }
        m_stream->setVolume(m_loudness);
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
        SoundStream *stream = std::exchange(m_stream, nullptr);
        // The loop closes the piece from inside its end notification, and opens it again: the stream is kept for
        // that until the notification is over.
        if (m_telling) {
            m_ending = stream;
            return;
        }
        // Anywhere else it goes now, with the samples it held, rather than when control is back in the event
        // loop, which a window's sequences may keep from it for seconds.
        stream->disconnect(this);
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
    if (m_stream)
        m_stream->setVolume(m_loudness);
}

double AudioPlayer::appliedLoudness() const
{
    return m_stream ? m_stream->volume() : m_loudness;
}
