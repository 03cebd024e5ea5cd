#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class Pcm;
class SoundOutput;

// One recording playing from memory on the sound output (see SoundOutput), which holds seconds of it: the game wakes
// to refill it, and decodes and synthesizes nothing while it plays. The loudness is the output's volume of the stream,
// so a change is heard at once, buffered seconds included; while the game's voice speaks it drops by the player's
// ducking (see Mix). The desktop's mixer lists every stream under the game's name and icon, named after the file it
// plays.
//
// Its end is told a moment before the output has played it (ending()); a recording played again from there goes on
// in the same stream on the output, its beginning queued right behind its end, so a piece that loops has no gap.
//
// Without a sound output the stream plays silently, in real time, and still finishes.
class SoundStream : public QObject
{
    Q_OBJECT
public:
    // On the platform's output.
    explicit SoundStream(std::shared_ptr<const Pcm> pcm, QObject *parent = nullptr);
    SoundStream(std::shared_ptr<const Pcm> pcm, SoundOutput &output, QObject *parent = nullptr);
    ~SoundStream() override;

    // Starts, or goes on from where stop() left it; once the recording has ended, plays it again from its beginning.
    void play();
    void stop();
    // Where playback stands, and how long the recording is, in milliseconds; the length is 0 until the
    // recording is rendered to its end.
    qint64 position() const;
    qint64 length() const;
    // 0 (silent) to 1 (full), on a linear scale of amplitude, before the ducking.
    void setVolume(double volume);
    double volume() const { return m_volume; }

signals:
    // The recording has played to its end, as far as the position tells (it equals the length from now on): the
    // output plays its last sample a quarter of a second from now. Played again from here, it goes on
    // without a gap.
    void ending();
    // Heard to its last sample (where there is a sound output), and not played again since it ended.
    void finished();

private:
    struct Link;

    void onRendered();
    bool open();
    void feed(bool complete);
    void applyVolume();
    void onServerLost();
    void onEnded();
    void onDrained();
    void endBefore(QDeadlineTimer heard);
    bool goesOnInTheSameStream();
    void disconnectFromServer();

    std::shared_ptr<const Pcm> m_pcm;
    SoundOutput &m_output;
    std::unique_ptr<Link> m_link; // once opened; its stream on the output while the output has it
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_finished = false; // played to its end, and not started again
    bool m_draining = false; // ended: until the output has played its last sample
    qint64 m_playedMs = 0; // before the current stretch of playing
    QElapsedTimer m_clock; // the current stretch
    QTimer m_end; // when ending() is due: from the output's latency, or without an output by the clock
    QTimer m_renderWatch; // until the recording is rendered: its length for the silent clock
};
