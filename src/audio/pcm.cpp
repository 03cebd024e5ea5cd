#include "audio/pcm.h"

#include "audio/soundfiles.h"
#include "audio/systemmemory.h"
#include "audio/wav.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <fluidsynth.h>
#include <mpg123.h>
#include <new>

namespace {

constexpr int kChunkFrames = 4096;

// The MIDI synthesizer with its soundfont loaded: about 11 MiB, so it lives only while a piece is rendered.
struct Synth
{
    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
};

Synth makeSynth()
{
    static const bool quiet = [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        return true;
    }();
    Q_UNUSED(quiet);
    Synth s;
    s.settings = new_fluid_settings();
    fluid_settings_setnum(s.settings, "synth.sample-rate", Pcm::kRate);
    fluid_settings_setstr(s.settings, "player.timing-source", "sample");
    // Only the instruments a piece uses are read from the soundfont, a few of its hundred and more.
    fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
    // The game's pieces sound at most 85 voices at once (year.mid), so they render exactly as with the
    // default 256, and the synthesizer takes a megabyte less.
    fluid_settings_setint(s.settings, "synth.polyphony", 128);
    s.synth = new_fluid_synth(s.settings);
    // The level the music was mixed for.
    fluid_synth_set_gain(s.synth, 0.6f);
    const QByteArray font = soundfiles::forDecoders(soundfiles::midiSoundFont());
    if (QFileInfo::exists(soundfiles::midiSoundFont()))
        fluid_synth_sfload(s.synth, font.constData(), 1);
    // Reading the soundfont leaves two megabytes free but still held; they go back before the piece
    // renders beside them.
    systemmemory::trim();
    return s;
}

void releaseSynth(Synth s)
{
    delete_fluid_synth(s.synth);
    delete_fluid_settings(s.settings);
    // What the synthesizer held goes back to the system, not to the rendering thread's arena.
    systemmemory::trim();
}

bool hasSuffix(const QString &file, std::initializer_list<const char *> suffixes)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return std::any_of(suffixes.begin(), suffixes.end(), [&](const char *s) { return suffix == QLatin1String(s); });
}

} // namespace

namespace {
std::atomic<Pcm::Observer> g_observer = nullptr;

void tell(const QString &file, int change)
{
    if (const Pcm::Observer observer = g_observer.load(std::memory_order_acquire))
        observer(file, change);
}
} // namespace

void Pcm::setObserver(Observer observer)
{
    g_observer.store(observer, std::memory_order_release);
}

std::shared_ptr<Pcm> Pcm::render(const QString &file)
{
    std::shared_ptr<Pcm> pcm(new Pcm);
    pcm->m_file = file;
    tell(file, +1);
    pcm->m_worker = std::thread([p = pcm.get()] { p->run(); });
    return pcm;
}

std::shared_ptr<Pcm> Pcm::fromSamples(std::vector<std::int16_t> samples)
{
    std::shared_ptr<Pcm> pcm(new Pcm);
    pcm->append(samples.data(), std::int64_t(samples.size()) / kChannels);
    pcm->finish();
    return pcm;
}

Pcm::~Pcm()
{
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
    if (!m_file.isEmpty())
        tell(m_file, -1);
}

void Pcm::run()
{
    if (hasSuffix(m_file, { "mid", "midi" }))
        synthesizeMidi();
    else if (hasSuffix(m_file, { "wav" }))
        readWav();
    else
        decodeMp3();
    finish();
}

void Pcm::append(const std::int16_t *samples, std::int64_t count)
{
    std::int64_t done = 0;
    std::int64_t at = frames();
    while (done < count) {
        const std::int64_t block = at / kBlockFrames;
        const std::int64_t offset = at % kBlockFrames;
        const std::int64_t n = std::min(count - done, kBlockFrames - offset);
        if (block == std::int64_t(m_blocks.size())) {
            void *memory = systemmemory::map(kBlockBytes);
            if (!memory)
                throw std::bad_alloc();
            std::lock_guard lock(m_mutex);
            m_blocks.emplace_back(static_cast<std::int16_t *>(memory));
        }
        std::int16_t *dst;
        {
            std::lock_guard lock(m_mutex);
            dst = m_blocks[size_t(block)].get();
        }
        std::memcpy(dst + offset * kChannels, samples + done * kChannels, size_t(n * kChannels) * sizeof(std::int16_t));
        done += n;
        at += n;
        // Published only once the samples are in place: readers never see a frame before it is written.
        m_frames.store(at, std::memory_order_release);
    }
}

void Pcm::Unmap::operator()(std::int16_t *block) const
{
    systemmemory::unmap(block, kBlockBytes);
}

void Pcm::finish()
{
    m_complete.store(true, std::memory_order_release);
}

std::int64_t Pcm::copy(std::int64_t from, std::int16_t *out, std::int64_t count) const
{
    const std::int64_t available = frames();
    count = std::clamp<std::int64_t>(available - from, 0, count);
    std::int64_t done = 0;
    std::lock_guard lock(m_mutex);
    while (done < count) {
        const std::int64_t at = from + done;
        const std::int64_t offset = at % kBlockFrames;
        const std::int64_t n = std::min(count - done, kBlockFrames - offset);
        std::memcpy(out + done * kChannels, m_blocks[size_t(at / kBlockFrames)].get() + offset * kChannels,
                    size_t(n * kChannels) * sizeof(std::int16_t));
        done += n;
    }
    return count;
}

void Pcm::decodeMp3()
{
    static const bool initialised = (mpg123_init(), true);
    Q_UNUSED(initialised);
    mpg123_handle *h = mpg123_new(nullptr, nullptr);
    if (!h)
        return;
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO, 0);
    mpg123_format_none(h);
    mpg123_format(h, kRate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    const QByteArray path = soundfiles::forDecoders(m_file);
    if (mpg123_open(h, path.constData()) == MPG123_OK) {
        std::vector<std::int16_t> buffer(kChunkFrames * kChannels);
        while (!m_cancel) {
            size_t bytes = 0;
            const int result = mpg123_read(h, buffer.data(), buffer.size() * sizeof(std::int16_t), &bytes);
            if (bytes > 0)
                append(buffer.data(), std::int64_t(bytes / (sizeof(std::int16_t) * kChannels)));
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT)
                break;
        }
        mpg123_close(h);
    }
    mpg123_delete(h);
}

void Pcm::readWav()
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    const std::optional<wav::Sound> sound = wav::parse(bytes);
    if (!sound)
        return;
    // To the sound server's rate, a piece at a time: readers may start on the beginning meanwhile.
    wav::convert(*sound, kRate, kChunkFrames, [this](const std::int16_t *samples, std::int64_t frames) {
        append(samples, frames);
        return !m_cancel;
    });
}

void Pcm::synthesizeMidi()
{
    const QByteArray path = soundfiles::forDecoders(m_file);
    if (!fluid_is_midifile(path.constData()))
        return;
    const Synth s = makeSynth();
    fluid_player_t *player = new_fluid_player(s.synth);
    if (fluid_player_add(player, path.constData()) == FLUID_OK && fluid_player_play(player) == FLUID_OK) {
        // The player moves on once for every block the synthesizer renders, before the block: the piece ends
        // with the block that starts at or after its last tick, within a block (1.5 ms) of where it was written
        // to end, which is its loop point. (The player itself reports the end only once every note has rung
        // out, seconds later.)
        constexpr int kBlockFrames = 64;
        std::vector<std::int16_t> buffer(kChunkFrames * kChannels);
        std::int64_t filled = 0;
        bool ended = false;
        while (!m_cancel && !ended) {
            fluid_synth_write_s16(s.synth, kBlockFrames, buffer.data() + filled * kChannels, 0, 2,
                                  buffer.data() + filled * kChannels, 1, 2);
            const int total = fluid_player_get_total_ticks(player);
            // A file that holds no notes has no length: it gives no sound rather than endless silence.
            if (total <= 0)
                break;
            ended = fluid_player_get_current_tick(player) >= total;
            if (!ended)
                filled += kBlockFrames;
            if (filled == kChunkFrames || (ended && filled > 0)) {
                append(buffer.data(), filled);
                filled = 0;
            }
        }
    }
    fluid_player_stop(player);
    delete_fluid_player(player);
    releaseSynth(s);
}
