#pragma once

#include <QByteArray>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

// The game's one connection to the desktop's sound server (PulseAudio, or PipeWire through its PulseAudio
// service), made when the first stream wants it and made again after the server went away. Its callbacks run on
// its own thread, under its lock; everything that touches the connection or a stream on it holds the lock.
class SoundServer
{
public:
    static SoundServer &instance();

    pa_threaded_mainloop *loop() const { return m_loop; }
    pa_context *context() const { return m_context; }

    // Connects if need be; false when there is no sound server to be had. Called with the lock held.
    bool isReady();

    // The name and icon the desktop's mixer shows for the game and its streams.
    static QByteArray applicationName();
    static const char *iconName();
    // Tells the server the game's name again, in the language it shows now: the connection's, and a stream's
    // (none: nothing). Called with the lock held.
    void rename();
    static void rename(pa_stream *stream);

    class Lock
    {
    public:
        Lock();
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;
    };

private:
    SoundServer();
    ~SoundServer();

    pa_threaded_mainloop *m_loop;
    pa_context *m_context = nullptr;
};
