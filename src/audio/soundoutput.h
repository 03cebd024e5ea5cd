#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

// Where the game's sound is heard: the desktop's sound server, reached through the platform's own library (see
// system()). Streams on it play frames as a Pcm holds them, 44100 a second, two channels of 16 bits. The output
// calls back on a thread of its own; everything that touches it or a stream on it holds its lock (Lock), and its
// callbacks come with the lock held.
class SoundOutput
{
public:
    // What a stream plays and is told, called on the output's thread with the lock held.
    class Listener
    {
    public:
        // The output has room for this many frames more: the listener hands them over (Stream::lend, write).
        virtual void wanted(std::int64_t frames) = 0;
        // The answer to Stream::whenHeard(): what the stream was handed so far is heard in this many milliseconds.
        virtual void heardIn(std::int64_t ms) = 0;
        // The answer to Stream::drain(): the stream's last frame has been heard.
        virtual void drained() = 0;
        // The output went away, or refused the stream: nothing more is heard of it.
        virtual void lost() = 0;

    protected:
        ~Listener() = default;
    };

    // One stream; every call with the output's lock held. Its volume and pause are kept until the output takes the
    // stream, and apply from then on.
    class Stream
    {
    public:
        // Gone, the stream tells its listener nothing more: what it still had to answer is cancelled.
        virtual ~Stream() = default;

        // Taken by the output: it plays, and is handed frames.
        virtual bool isReady() const = 0;
        // How many frames it takes now.
        virtual std::int64_t writable() const = 0;
        // A piece of the output's own buffer for up to this many frames (as samples, a whole number of frames),
        // to be filled and given back by write(); empty when it has none.
        virtual std::span<std::int16_t> lend(std::int64_t frames) = 0;
        // The first `frames` frames of the piece lent are played after what it already has; 0 gives the piece back
        // unused.
        virtual void write(std::int64_t frames) = 0;

        // 0 (silent) to 1 (full), on a linear scale of amplitude; heard at once, buffered frames included.
        virtual void setVolume(double volume) = 0;
        virtual void setPaused(bool paused) = 0;
        // Asks when what it was handed so far is heard; the answer is Listener::heardIn().
        virtual void whenHeard() = 0;
        // Asks to be told once its last frame has been heard (Listener::drained()); false if it cannot be.
        virtual bool drain() = 0;
    };

    class Lock
    {
    public:
        explicit Lock(SoundOutput &output);
        ~Lock();
        Lock(const Lock &) = delete;
        Lock &operator=(const Lock &) = delete;

    private:
        SoundOutput &m_output;
    };

    // The platform's output, connected when the first stream wants it and again after it went away. One file of
    // the platform's defines it (soundoutput_linux.cpp: PulseAudio, or PipeWire through its PulseAudio service).
    static SoundOutput &system();

    SoundOutput();
    virtual ~SoundOutput();
    SoundOutput(const SoundOutput &) = delete;
    SoundOutput &operator=(const SoundOutput &) = delete;

    // A stream for the listener, named `media` in the desktop's mixer, at this volume; none when there is no output
    // to be had. Called with the lock held.
    virtual std::unique_ptr<Stream> open(const QString &media, double volume, Listener &listener) = 0;
    // The name the desktop's mixer shows for the game and its streams, the streams playing now included; called
    // with the lock held. Streams are opened only after a first name.
    virtual void setName(const QString &name) = 0;
    // The icon the mixer shows beside the name: the desktop entry's.
    static constexpr const char *kIcon = "io.github.morastory.Morabel";

    // The mixer names the game in the language it shows, from the moment it changes. Once is enough.
    void followLanguage();

protected:
    virtual void lock() = 0;
    virtual void unlock() = 0;

private:
    std::shared_ptr<bool> m_followed; // since followLanguage(), for as long as the output lives
};
