#pragma once

#include "services/music.h"

#include <memory>

// The music player of every window, on the machine's sound output: mp3 (and anything else GStreamer
// decodes) through Qt Multimedia, MIDI through FluidSynth with a General MIDI soundfont. A file that is
// missing or cannot be played, or a machine without sound, gives silence and nothing else: the commands
// go on being accepted, and a piece that never plays to its end is simply never restarted.
class AudioPlayer : public MusicPlayer
{
    Q_OBJECT
public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    void command(const QString &command) override;
    qint64 position() const override;
    qint64 length() const override;
    void setLoudness(double loudness) override;
    // What the sound output was given, 0 to 1 on its linear scale.
    double appliedLoudness() const;

    class Backend;

private:
    std::unique_ptr<Backend> m_backend; // while open
    double m_loudness = 1.0;
};

// The soundfont the MIDI music is played with.
QString midiSoundFont();
