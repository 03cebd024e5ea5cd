#pragma once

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
// Without a sound server the stream plays silently, in real time, and still finishes.
class SoundStream : public QObject
{
    Q_OBJECT
public:
    SoundStream(std::shared_ptr<const Pcm> pcm, QObject *parent = nullptr);
    ~SoundStream() override;

    // Starts, or goes on from where stop() left it.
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
    // Played to the end (heard to its last sample, where there is a sound server).
    void finished();

private:
    struct Link;

    void onRendered();
    void onServerLost();
    void disconnectFromServer();
    void whenSilentFinishes();

    std::shared_ptr<const Pcm> m_pcm;
    std::shared_ptr<Link> m_link; // the server side, while connected
    double m_volume = 1.0;
    bool m_playing = false;
    bool m_finished = false;
    qint64 m_playedMs = 0; // before the current stretch of playing
    QElapsedTimer m_clock; // the current stretch
    QTimer m_silentEnd; // without a server: when the recording would have ended
    QTimer m_renderWatch; // until the recording is rendered: its length for the silent clock
};
