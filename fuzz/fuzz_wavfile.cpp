// A sound file, as a player or a packager may replace it: any bytes, read as WAV and brought to the sound
// server's rate as the game plays it.

#include "audio/pcm.h"
#include "audio/wav.h"
#include "fail.h"

#include <cstdint>
#include <vector>

namespace {

[[noreturn]] void fail(const char *what)
{
    fuzz::fail("fuzz_wavfile", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<wav::Sound> sound = wav::parse(bytes);
    if (!sound)
        return 0;
    // Samples the game can play, inside the bytes it was given, in whole frames.
    if ((sound->channels != 1 && sound->channels != 2) || (sound->bits != 8 && sound->bits != 16)
        || sound->rate < wav::kLowestRate || sound->frames() <= 0)
        fail("a sound the game cannot play");
    if (sound->data.data() < bytes.data() || sound->data.data() + sound->data.size() > bytes.data() + bytes.size())
        fail("samples outside the file");
    if (sound->data.size() % (sound->channels * sound->bits / 8) != 0)
        fail("a part of a frame");

    // Kept whole, as the game keeps a sound in memory for as long as it may play.
    constexpr std::int64_t kChunk = 4096;
    std::vector<std::int16_t> kept;
    wav::convert(*sound, Pcm::kRate, kChunk, [&](const std::int16_t *samples, std::int64_t n) {
        if (n <= 0 || n > kChunk)
            fail("a piece of the wrong size");
        for (std::int64_t i = 0; i < n; ++i) {
            // One channel is heard on both.
            if (sound->channels == 1 && samples[2 * i] != samples[2 * i + 1])
                fail("a mono sound differs between its channels");
        }
        kept.insert(kept.end(), samples, samples + 2 * n);
        return true;
    });
    if (std::int64_t(kept.size()) != 2 * wav::framesAt(*sound, Pcm::kRate))
        fail("not every frame was made");
    return 0;
}
