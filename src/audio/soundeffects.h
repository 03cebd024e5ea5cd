#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class AudioGate;
class Pcm;
class SoundStream;

// Short sound effects, started without waiting. A new effect cuts the one still playing. Each file is
// read once and kept; it plays whole, to its last sample, and its stream is gone once it has ended. A
// missing or broken file, or a machine without sound, is silent. The player's effects volume and mute act
// on every effect, the one playing included.
class SoundEffects : public QObject
{
    Q_OBJECT
public:
    explicit SoundEffects(AudioGate *gate = nullptr, QObject *parent = nullptr);
    ~SoundEffects() override;

    virtual void play(const QString &file);
    // Reads the files ahead, so that their first play starts at once.
    virtual void preload(const QStringList &files);

    // The player's effects volume, 0 to 1 (0 when muted), from the preferences.
    double level() const { return m_level; }

private:
    std::shared_ptr<Pcm> pcm(const QString &file);
    void followMix();

    QHash<QString, std::shared_ptr<Pcm>> m_recordings;
    QPointer<SoundStream> m_current;
    AudioGate *m_gate;
    double m_level = 1.0;
};
