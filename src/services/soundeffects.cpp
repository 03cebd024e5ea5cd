/*
 * Plays one effect at a time, from recordings kept by file name and shared with the stream that
 * plays them. While the audio gate is held, a request is queued there and calls the same method
 * again at release.
 */
#include "services/soundeffects.h"

#include "services/audiogate.h"
#include "services/pcm.h"
#include "services/soundstream.h"

SoundEffects::SoundEffects(QObject *parent)
    : QObject(parent)
{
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
    if (audiogate::isHeld()) {
        audiogate::whenOpen(this, [this, files] { preload(files); });
        return;
    }
    for (const QString &file : files)
        pcm(file);
}

void SoundEffects::play(const QString &file)
{
    if (audiogate::isHeld()) {
        audiogate::whenOpen(this, [this, file] { play(file); });
        return;
    }
    // A finished stream deletes itself, which clears the QPointer, so this then deletes null.
    delete m_current;
    auto *stream = new SoundStream(pcm(file), this);
    connect(stream, &SoundStream::finished, stream, &QObject::deleteLater);
    m_current = stream;
    stream->play();
}
