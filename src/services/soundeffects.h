#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QSoundEffect;

// Short sound effects, started without waiting. A new effect cuts the one still playing. Each file is
// loaded once and kept; a missing or broken file, or a machine without sound, is silent.
class SoundEffects : public QObject
{
    Q_OBJECT
public:
    explicit SoundEffects(QObject *parent = nullptr);
    ~SoundEffects() override;

    virtual void play(const QString &file);
    // Loads the files ahead, so that their first play starts at once.
    virtual void preload(const QStringList &files);

private:
    QSoundEffect *effect(const QString &file);

    QHash<QString, QSoundEffect *> m_effects;
    QPointer<QSoundEffect> m_current;
};
