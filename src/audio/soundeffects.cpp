/*
 * Plays one effect at a time through the shared gate, from recordings cached by file name.
 * Preloading and playing both go through pcm(), so whichever comes first starts the rendering. The
 * level follows Mix at once, even while the gate is held, so an effect that had to wait starts at
 * the current level.
 */
#include "audio/soundeffects.h"

#include "audio/audiogate.h"
#include "audio/mix.h"
#include "audio/pcm.h"
#include "audio/soundstream.h"

SoundEffects::SoundEffects(AudioGate *gate, QObject *parent)
    : QObject(parent)
    , m_gate(gate)
{
    followMix();
    connect(&Mix::instance(), &Mix::changed, this, &SoundEffects::followMix);
}

void SoundEffects::followMix()
{
    m_level = Mix::instance().effects();
    if (m_current)
        runThrough(m_gate, this, [this] {
            // Checked again, because the stream may be gone by the time the gate lets this run.
            if (m_current)
                m_current->setVolume(m_level);
        });
}

SoundEffects::~SoundEffects() = default;

std::shared_ptr<Pcm> SoundEffects::pcm(const QString &file)
{
    std::shared_ptr<Pcm> &p = m_recordings[file];
    if (!p)
        p = Pcm::render(file);
    return p;
}

void SoundEffects::preload(const QStringList &files)
{
    runThrough(m_gate, this, [this, files] {
        for (const QString &file : files)
            pcm(file);
    });
}

void SoundEffects::play(const QString &file)
{
    runThrough(m_gate, this, [this, file] {
        // The QPointer is null once a finished stream has deleted itself, so no stream is deleted
        // twice.
        delete m_current;
        auto *stream = new SoundStream(pcm(file), this);
        connect(stream, &SoundStream::finished, stream, &QObject::deleteLater);
        m_current = stream;
        if (m_level != 1.0)
            stream->setVolume(m_level);
        stream->play();
    });
}
