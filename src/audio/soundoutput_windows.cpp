// The sound output on Windows: WASAPI in shared mode, one audio client a stream on the default playback device,
// all in the game's audio session, whose display name is what the volume mixer shows. A thread of the output's
// own opens the streams and hands each more whenever it has room for half a second; with two seconds held, it
// wakes a few times a second.

#include "audio/pcm.h"
#include "audio/soundoutput.h"

#include <QSet>
#include <algorithm>
#include <atomic>
#include <audioclient.h>
#include <audiopolicy.h>
#include <chrono>
#include <condition_variable>
#include <mmdeviceapi.h>
#include <mutex>
#include <thread>
#include <vector>
#include <windows.h>

namespace {

constexpr std::int64_t kFrameBytes = Pcm::kChannels * sizeof(std::int16_t);
constexpr double kBufferedSeconds = 2.0; // held by the audio engine
constexpr double kRefillSeconds = 0.5; // the stream is handed more once this much has played
constexpr double kStartSeconds = 0.1; // playback starts with this much held
constexpr REFERENCE_TIME kHundredNsPerSecond = 10'000'000;

// A COM interface held, let go of when the holder goes.
template<typename T> class Com
{
public:
    Com() = default;
    Com(const Com &) = delete;
    Com &operator=(const Com &) = delete;
    ~Com() { reset(); }
    T *operator->() const { return m_p; }
    T *get() const { return m_p; }
    explicit operator bool() const { return m_p; }
    T **put()
    {
        reset();
        return &m_p;
    }
    void **putVoid() { return reinterpret_cast<void **>(put()); }
    void reset()
    {
        if (m_p)
            m_p->Release();
        m_p = nullptr;
    }

private:
    T *m_p = nullptr;
};

// What tells that the device is gone (unplugged, disabled, its format changed) and the stream with it.
bool isLoss(HRESULT result)
{
    return result == AUDCLNT_E_DEVICE_INVALIDATED || result == AUDCLNT_E_SERVICE_NOT_RUNNING
        || result == AUDCLNT_E_RESOURCES_INVALIDATED;
}

class WasapiStream;

class WasapiOutput final : public SoundOutput
{
public:
    WasapiOutput();
    ~WasapiOutput() override;

    std::unique_ptr<Stream> open(const QString &media, double volume, Listener &listener) override;
    void setName(const QString &name) override;

    const std::wstring &name() const { return m_name; }
    void forget(WasapiStream *stream) { m_streams.erase(std::remove(m_streams.begin(), m_streams.end(), stream)); }
    // Something for the output's thread to do: a stream to open, a drain or a time to answer.
    void wake()
    {
        m_woken = true;
        m_wake.notify_one();
    }
    void deviceLost() { m_device.reset(); }

protected:
    void lock() override { m_mutex.lock(); }
    void unlock() override { m_mutex.unlock(); }

private:
    void run();
    // The thread's round: opens what waits, feeds, answers; returns how long it may sleep.
    std::chrono::milliseconds serve();
    bool connect();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_woken = false;
    bool m_quit = false;
    std::wstring m_name;
    std::vector<WasapiStream *> m_streams;
    Com<IMMDeviceEnumerator> m_devices;
    Com<IMMDevice> m_device; // the default playback device, none until a stream wants it or after it went
    std::thread m_thread;
};

// A playback stream: an audio client of its own in the game's session. Made on the game's thread, opened on the
// output's; every call holds the output's lock.
class WasapiStream final : public SoundOutput::Stream
{
public:
    WasapiStream(WasapiOutput &output, double volume, SoundOutput::Listener &listener)
        : m_output(output)
        , m_listener(listener)
        , m_volume(volume)
    { }
    ~WasapiStream() override;

    bool isReady() const override { return m_state == State::Ready; }
    std::int64_t writable() const override;
    std::span<std::int16_t> lend(std::int64_t frames) override;
    void write(std::int64_t frames) override;
    void setVolume(double volume) override;
    void setPaused(bool paused) override;
    void whenHeard() override;
    bool drain() override;

    // On the output's thread.
    void openOn(IMMDevice *device);
    std::chrono::milliseconds serve();
    void rename(const std::wstring &name);
    bool isOpening() const { return m_state == State::Opening; }

private:
    enum class State
    {
        Opening,
        Ready,
        Lost
    };

    std::int64_t held() const; // frames not yet heard
    void applyVolume();
    void startOrStop();
    void lose();
    void check(HRESULT result)
    {
        if (isLoss(result))
            lose();
    }

    WasapiOutput &m_output;
    SoundOutput::Listener &m_listener;
    State m_state = State::Opening;
    double m_volume;
    bool m_paused = false;
    bool m_started = false;
    bool m_askedWhenHeard = false;
    bool m_draining = false;
    std::int64_t m_bufferFrames = 0;
    std::int64_t m_lentFrames = 0;
    Com<IAudioClient> m_client;
    Com<IAudioRenderClient> m_render;
    Com<IAudioStreamVolume> m_streamVolume;
    Com<IAudioSessionControl> m_session;
};

WasapiOutput::WasapiOutput()
    : m_thread([this] { run(); })
{ }

WasapiOutput::~WasapiOutput()
{
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_wake.notify_one();
    }
    m_thread.join();
}

void WasapiOutput::run()
{
    // The audio engine's objects live in the thread's own (multithreaded) apartment and may be called from any
    // thread of the game.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
    std::unique_lock lock(m_mutex);
    while (!m_quit) {
        const std::chrono::milliseconds sleep = serve();
        m_wake.wait_for(lock, sleep, [this] { return m_woken || m_quit; });
        m_woken = false;
    }
    m_device.reset();
    m_devices.reset();
    lock.unlock();
    if (com)
        CoUninitialize();
}

bool WasapiOutput::connect()
{
    if (m_device)
        return true;
    if (!m_devices
        && FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                   m_devices.putVoid())))
        return false;
    return SUCCEEDED(m_devices->GetDefaultAudioEndpoint(eRender, eConsole, m_device.put()));
}

std::chrono::milliseconds WasapiOutput::serve()
{
    std::chrono::milliseconds sleep(1000);
    // A listener's answer never makes a stream go at once (the game's thread is told through its queue), but a
    // stream may open or lose itself here: go by a copy.
    const std::vector<WasapiStream *> streams = m_streams;
    for (WasapiStream *stream : streams) {
        if (std::find(m_streams.begin(), m_streams.end(), stream) == m_streams.end())
            continue;
        if (stream->isOpening()) {
            stream->openOn(connect() ? m_device.get() : nullptr);
            if (stream->isReady())
                stream->rename(m_name);
        }
        sleep = std::min(sleep, stream->serve());
    }
    return std::max(sleep, std::chrono::milliseconds(1));
}

std::unique_ptr<SoundOutput::Stream> WasapiOutput::open(const QString &, double volume, Listener &listener)
{
    // The mixer shows the session, one for the whole game, not its streams: the stream's own name has no place.
    auto stream = std::make_unique<WasapiStream>(*this, volume, listener);
    m_streams.push_back(stream.get());
    wake();
    return stream;
}

void WasapiOutput::setName(const QString &name)
{
    m_name = name.toStdWString();
    for (WasapiStream *stream : m_streams)
        stream->rename(m_name);
}

WasapiStream::~WasapiStream()
{
    m_output.forget(this);
    if (m_client && m_started)
        m_client->Stop();
}

void WasapiStream::openOn(IMMDevice *device)
{
    if (!device) {
        lose();
        return;
    }
    HRESULT result = device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr, m_client.putVoid());
    WAVEFORMATEX format {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = Pcm::kChannels;
    format.nSamplesPerSec = Pcm::kRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(kFrameBytes);
    format.nAvgBytesPerSec = DWORD(Pcm::kRate * kFrameBytes);
    // The engine mixes at the device's own rate and format; it converts the game's frames to them.
    if (SUCCEEDED(result))
        result = m_client->Initialize(AUDCLNT_SHAREMODE_SHARED,
                                      AUDCLNT_STREAMFLAGS_AUTOCONVERTPCM | AUDCLNT_STREAMFLAGS_SRC_DEFAULT_QUALITY
                                          | AUDCLNT_STREAMFLAGS_NOPERSIST,
                                      REFERENCE_TIME(kBufferedSeconds * kHundredNsPerSecond), 0, &format, nullptr);
    UINT32 frames = 0;
    if (SUCCEEDED(result))
        result = m_client->GetBufferSize(&frames);
    if (SUCCEEDED(result))
        result = m_client->GetService(__uuidof(IAudioRenderClient), m_render.putVoid());
    if (SUCCEEDED(result))
        result = m_client->GetService(__uuidof(IAudioStreamVolume), m_streamVolume.putVoid());
    if (SUCCEEDED(result))
        m_client->GetService(__uuidof(IAudioSessionControl), m_session.putVoid()); // only for its name
    if (FAILED(result)) {
        if (isLoss(result) || result == E_NOTFOUND)
            m_output.deviceLost();
        lose();
        return;
    }
    m_bufferFrames = frames;
    m_state = State::Ready;
    applyVolume();
    m_listener.wanted(writable());
}

std::chrono::milliseconds WasapiStream::serve()
{
    using std::chrono::milliseconds;
    if (m_state != State::Ready)
        return milliseconds(1000);
    const std::int64_t heldFrames = held();
    if (m_state != State::Ready)
        return milliseconds(1000);
    if (m_askedWhenHeard) {
        m_askedWhenHeard = false;
        REFERENCE_TIME latency = 0;
        if (FAILED(m_client->GetStreamLatency(&latency)))
            latency = 0;
        m_listener.heardIn(Pcm::framesToMs(heldFrames) + latency / 10'000);
    }
    if (m_draining) {
        if (heldFrames == 0) {
            m_draining = false;
            m_listener.drained();
            return milliseconds(1000);
        }
        return milliseconds(std::max<std::int64_t>(1, Pcm::framesToMs(heldFrames)));
    }
    if (m_paused)
        return milliseconds(1000);
    const std::int64_t refill = std::int64_t(kRefillSeconds * Pcm::kRate);
    if (writable() >= refill)
        m_listener.wanted(writable());
    const std::int64_t now = held();
    if (now == 0)
        return milliseconds(1000); // all it was given is heard: more comes from the game, or a drain
    // With room left the listener had nothing more to give: it is asked again once another half second has
    // played, as it would be after filling up.
    const std::int64_t untilAsked
        = m_bufferFrames - now >= refill ? std::min(now, refill) : now - (m_bufferFrames - refill);
    return milliseconds(std::max<std::int64_t>(1, Pcm::framesToMs(untilAsked)));
}

std::int64_t WasapiStream::held() const
{
    UINT32 padding = 0;
    const HRESULT result = m_client->GetCurrentPadding(&padding);
    if (FAILED(result)) {
        const_cast<WasapiStream *>(this)->check(result);
        return 0;
    }
    return padding;
}

std::int64_t WasapiStream::writable() const
{
    if (m_state != State::Ready)
        return 0;
    return std::max<std::int64_t>(0, m_bufferFrames - held());
}

std::span<std::int16_t> WasapiStream::lend(std::int64_t frames)
{
    frames = std::min(frames, writable());
    if (m_state != State::Ready || frames <= 0)
        return {};
    BYTE *data = nullptr;
    const HRESULT result = m_render->GetBuffer(UINT32(frames), &data);
    if (FAILED(result) || !data) {
        check(result);
        return {};
    }
    m_lentFrames = frames;
    return { reinterpret_cast<std::int16_t *>(data), std::size_t(frames * Pcm::kChannels) };
}

void WasapiStream::write(std::int64_t frames)
{
    if (m_state != State::Ready || m_lentFrames == 0)
        return;
    check(m_render->ReleaseBuffer(UINT32(std::clamp<std::int64_t>(frames, 0, m_lentFrames)), 0));
    m_lentFrames = 0;
    startOrStop();
}

// Plays once it holds the first tenth of a second, or all it will be given; stops while paused.
void WasapiStream::startOrStop()
{
    if (m_state != State::Ready)
        return;
    const bool play = !m_paused && (m_draining || held() >= std::int64_t(kStartSeconds * Pcm::kRate));
    if (play == m_started || m_state != State::Ready)
        return;
    check(play ? m_client->Start() : m_client->Stop());
    m_started = play;
}

void WasapiStream::setVolume(double volume)
{
    m_volume = volume;
    applyVolume();
}

// The stream's own volume in the engine, which mixes what it holds already at the new one.
void WasapiStream::applyVolume()
{
    if (m_state != State::Ready)
        return;
    const float levels[Pcm::kChannels] = { float(m_volume), float(m_volume) };
    check(m_streamVolume->SetAllVolumes(Pcm::kChannels, levels));
}

void WasapiStream::setPaused(bool paused)
{
    m_paused = paused;
    startOrStop();
    m_output.wake();
}

void WasapiStream::whenHeard()
{
    m_askedWhenHeard = true;
    m_output.wake();
}

bool WasapiStream::drain()
{
    if (m_state != State::Ready)
        return false;
    m_draining = true;
    startOrStop();
    m_output.wake();
    return true;
}

void WasapiStream::rename(const std::wstring &name)
{
    if (m_session && !name.empty())
        m_session->SetDisplayName(name.c_str(), nullptr);
}

void WasapiStream::lose()
{
    if (m_state == State::Lost)
        return;
    m_state = State::Lost;
    m_output.deviceLost();
    m_listener.lost();
}

} // namespace

SoundOutput &SoundOutput::system()
{
    static WasapiOutput output;
    return output;
}
