#include "services/soundeffects.h"

#include "services/audiogate.h"

#include <QSoundEffect>
#include <QUrl>

SoundEffects::SoundEffects(QObject *parent)
    : QObject(parent)
{
}

SoundEffects::~SoundEffects() = default;

QSoundEffect *SoundEffects::effect(const QString &file)
{
    QSoundEffect *&e = m_effects[file];
    if (!e) {
        e = new QSoundEffect(this);
        e->setSource(QUrl::fromLocalFile(file));
    }
    return e;
}

void SoundEffects::preload(const QStringList &files)
{
    if (audiogate::isHeld()) {
        audiogate::whenOpen(this, [this, files] { preload(files); });
        return;
    }
    for (const QString &file : files)
        effect(file);
}

void SoundEffects::play(const QString &file)
{
    if (audiogate::isHeld()) {
        audiogate::whenOpen(this, [this, file] { play(file); });
        return;
    }
    if (m_current)
        m_current->stop();
    QSoundEffect *e = effect(file);
    m_current = e;
    if (e->status() == QSoundEffect::Ready) {
        e->play();
        return;
    }
    // Still loading: it starts when ready, unless another effect has been started meanwhile.
    auto *once = new QObject(this);
    connect(e, &QSoundEffect::statusChanged, once, [this, e, once] {
        if (e->status() == QSoundEffect::Loading)
            return;
        if (e->status() == QSoundEffect::Ready && m_current == e)
            e->play();
        once->deleteLater();
    });
}
