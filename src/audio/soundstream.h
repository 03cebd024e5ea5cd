#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class Pcm;

// One recording playing from memory through the desktop's sound server (see SoundServer), with two seconds buffered on
// the server: the game wakes to refill it twice a second, and decodes and synthesizes nothing while it plays. The
// loudness is the server's volume of the stream, so a change is heard at once, buffered seconds included. The desktop's
// mixer lists every stream under the game's name and icon, named after the file it plays.
//
// Its end is told a moment before the server has played it (ending()); a recording played again from there goes on
// in the same server stream, its beginning queued right behind its end, so a piece that loops has no gap.
//
// Without a sound server the stream plays silently, in real time, and still finishes.
class SoundStream : public QObject
{
    Q_OBJECT
public:
    SoundStream(std::shared_ptr<const Pcm> pcm, QObject *parent = nullptr);
    ~SoundStream() override;

    // Starts, or goes on from where stop() left it; once the recording has ended, plays it again from its beginning.
    void play();
    void stop();
    bool isPlaying() const { return m_playing; }
    // Where playback stands, and how long the recording is, in milliseconds; the length is 0 until the
    // recording is rendered to its end.
    qint64 position() const;
    qint64 length() const;
    // 0 (silent) to 1 (full), on a linear scale of amplitude.
    void setVolume(double volume);
    double volume() const { return m_volume; }

    // Whether the sound server took the stream (false: the stream plays silently).
    bool isHeard() const;

signals:
    // The recording has played to its end, as far as the position tells (it equals the length from now on): the
    // sound server plays its last sample a quarter of a second from now. Played again from here, it goes on
    // without a gap.
    void ending();
    // Heard to its last sample (where there is a sound server), and not played again since it ended.
    void finished();

private:
    struct Link;

    void onRendered();
    void onServerLost();
    void onEnded();
    void onDrained();
    void endBefore(QDeadlineTimer heard);
    bool goesOnInTheSameStream();
    void disconnectFromServer();

    std::shared_ptr<const Pcm> m_pcm;
    std::shared_ptr<Link> m_link; // the server side, while connected
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_finished = false; // played to its end, and not started again
    bool m_draining = false; // ended: until the server has played its last sample
    qint64 m_playedMs = 0; // before the current stretch of playing
    QElapsedTimer m_clock; // the current stretch
    QTimer m_end; // when ending() is due: from the server's latency, or without a server by the clock
    QTimer m_renderWatch; // until the recording is rendered: its length for the silent clock
};
