#pragma once

#include <QObject>
#include <QString>

// The music of a window: one player `music` and one volume control `VolumeControl1` per window.

// The player opens its file, plays it, stops it (play goes on from there) and closes it. Position and length
// are whole numbers in a unit of the player's own. notified() is raised when the piece has played to its
// end (position equal to length), which is what the loop check looks for.
class MusicPlayer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName) { m_fileName = fileName; }

    // Each is ignored where it does not fit the state (play before open, a second open), and none reports
    // back.
    virtual void open() = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void close() = 0;
    // How a window's music ends, and how the city changes its piece.
    void stopAndClose()
    {
        stop();
        close();
    }

    // Gives back what the player keeps for reopening its piece; called once its window has closed.
    virtual void release() { }

    virtual qint64 position() const = 0;
    virtual qint64 length() const = 0;
    // How loud the music plays, 0.0 (silent) to 1.0 (full), from the window's volume control.
    virtual void setLoudness(double loudness) { Q_UNUSED(loudness); }

signals:
    void notified();

private:
    QString m_fileName;
};

// The volume control keeps the whole number the game writes (it steps from 100 to below 0 and back);
// the loudness follows it: silent at 0 and below, full at 100.
class VolumeControl : public QObject
{
    Q_OBJECT
public:
    explicit VolumeControl(int volume, QObject *parent = nullptr)
        : QObject(parent)
        , m_volume(volume)
    { }

    int volume() const { return m_volume; }
    void setVolume(int volume)
    {
        m_volume = volume;
        emit volumeChanged(volume);
    }
    // The loudness for the current value, 0.0 to 1.0.
    double loudness() const { return m_volume <= 0 ? 0.0 : m_volume >= 100 ? 1.0 : m_volume / 100.0; }

signals:
    void volumeChanged(int volume);

private:
    int m_volume;
};
