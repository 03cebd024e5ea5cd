#pragma once

#include "audio/music.h"

#include <memory>

class AudioGate;
class Pcm;
class SoundStream;

// The music player of every window, on the desktop's sound server: a piece (mp3 or MIDI) is decoded or
// synthesized into memory once and played from there (see SoundStream). Opening the same file again — the
// loop does it on every pass — plays what was already rendered; opening another file, or the window
// closing, gives that memory back. A file that is missing or cannot be played, or a machine without
// sound, gives silence and nothing else: the commands go on being accepted, and a piece that never plays
// to its end is simply never restarted. Positions and lengths are in milliseconds.
class AudioPlayer : public MusicPlayer
{
    Q_OBJECT
public:
    // gate: sound waits for it (see AudioGate); none, and every call runs at once.
    explicit AudioPlayer(AudioGate *gate = nullptr, QObject *parent = nullptr);
    ~AudioPlayer() override;

    void open() override;
    void play() override;
    void stop() override;
    void close() override;
    qint64 position() const override;
    qint64 length() const override;
    void setLoudness(double loudness) override;
    void release() override;
    // What the stream was given, 0 to 1 on the output's linear scale (before the voice's ducking).
    double appliedLoudness() const;

private:
    std::shared_ptr<Pcm> m_pcm; // the piece last opened, kept for the next opening
    SoundStream *m_stream = nullptr; // while open
    SoundStream *m_ending = nullptr; // closed inside its end notification, until the notification is over
    double m_loudness = 1.0;
    bool m_telling = false; // inside the stream's end notification
    AudioGate *m_gate;
};
