#pragma once

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A recording in memory, as the sound server plays it: 44100 frames a second, two channels of 16 bits.
// A file is decoded (mp3), read (wav) or synthesized (MIDI) once, on a thread of its own, while its
// beginning already plays; the samples then stay in memory for as long as someone holds the Pcm, so a
// piece that loops is rendered once, not once per pass.
class Pcm
{
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // Starts rendering the file. A file that is missing or cannot be read gives a Pcm that is complete
    // and empty.
    static std::shared_ptr<Pcm> render(const QString &file);
    // Samples handed in whole (tests, tones).
    static std::shared_ptr<Pcm> fromSamples(std::vector<std::int16_t> samples);

    ~Pcm(); // stops the rendering thread, if it still runs

    Pcm(const Pcm &) = delete;
    Pcm &operator=(const Pcm &) = delete;

    QString file() const { return m_file; }
    // Frames rendered so far; all of them once isComplete().
    std::int64_t frames() const { return m_frames.load(std::memory_order_acquire); }
    bool isComplete() const { return m_complete.load(std::memory_order_acquire); }
    // Copies up to count frames from frame `from` on; returns how many it copied.
    std::int64_t copy(std::int64_t from, std::int16_t *out, std::int64_t count) const;

    static std::int64_t framesToMs(std::int64_t frames) { return frames * 1000 / kRate; }

    // Told of every rendering of a file when it starts (+1) and when it goes (-1), from whichever thread
    // that happens on; none by default. Tests count the renderings with it.
    using Observer = void (*)(const QString &file, int change);
    static void setObserver(Observer observer);

private:
    Pcm() = default;
    void append(const std::int16_t *samples, std::int64_t frames);
    void finish();
    void run();
    void decodeMp3();
    void readWav();
    void synthesizeMidi();

    // Blocks mapped from the system one by one, so that growing never copies, and given back to it whole
    // when the Pcm goes (memory from the allocator could stay with the rendering thread's arena).
    static constexpr std::int64_t kBlockFrames = 262144; // about six seconds, one MiB
    static constexpr size_t kBlockBytes = size_t(kBlockFrames) * kChannels * sizeof(std::int16_t);
    struct Unmap
    {
        void operator()(std::int16_t *block) const;
    };

    QString m_file;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<std::int16_t[], Unmap>> m_blocks;
    std::atomic<std::int64_t> m_frames = 0;
    std::atomic<bool> m_complete = false;
    std::atomic<bool> m_cancel = false;
    std::thread m_worker;
};
