/*
 * Turns the bytes of a WAVE file into 16-bit stereo samples in two steps: parse() walks the chunks
 * and describes the samples, and convert() resamples them and hands them over piece by piece. The
 * Sound in between only points into the caller's bytes, so these must stay alive until convert()
 * returns. framesAt() and convert() divide by the Sound's rate or frame size, so they need a Sound
 * that parse() accepted.
 */
#include "audio/wav.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <vector>

namespace wav {

std::optional<Sound> parse(QByteArrayView bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.sliced(8, 4) != "WAVE")
        return std::nullopt;
    int format = 0;
    Sound sound;
    // Chunk by chunk; where a kind comes twice, the last counts. A chunk may claim more than the file holds:
    // what is there is read.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArrayView id = bytes.sliced(at, 4);
        const qsizetype size = qFromLittleEndian<quint32>(bytes.data() + at + 4);
        const char *body = bytes.data() + at + 8;
        // The loop condition keeps the second term at zero or more. The step to the next chunk
        // uses the claimed size instead, so a chunk that claims too much ends the loop.
        const qsizetype available = std::min(size, bytes.size() - at - 8);
        if (id == "fmt " && available >= 16) {
            format = qFromLittleEndian<quint16>(body);
            sound.channels = qFromLittleEndian<quint16>(body + 2);
            sound.rate = int(qFromLittleEndian<quint32>(body + 4));
            sound.bits = qFromLittleEndian<quint16>(body + 14);
        } else if (id == "data") {
            sound.data = QByteArrayView(body, available);
        }
        // Chunks are padded to an even length.
        at += 8 + size + (size & 1);
    }
    // Without a "fmt " chunk the format is still 0 and is refused here. This must come before
    // frames(), which divides by the bytes of a frame.
    if (format != 1 || (sound.channels != 1 && sound.channels != 2) || (sound.bits != 8 && sound.bits != 16)
        || sound.rate < kLowestRate)
        return std::nullopt;
    // Drops a partial last frame: 10 bytes of 16-bit stereo hold 2 frames of 4 bytes, so 8 bytes
    // stay.
    sound.data.truncate(sound.frames() * (sound.channels * sound.bits / 8));
    if (sound.data.isEmpty())
        return std::nullopt;
    return sound;
}

std::int64_t framesAt(const Sound &sound, int rate)
{
    return sound.frames() * rate / sound.rate;
}

void convert(const Sound &sound, int rate, std::int64_t chunkFrames,
             const std::function<bool(const std::int16_t *samples, std::int64_t frames)> &take)
{
    const int bytesPerFrame = sound.channels * sound.bits / 8;
    const std::int64_t inFrames = sound.frames();
    auto sample = [&](std::int64_t frame, int channel) -> double {
        // A mono sound ignores the channel, so both output channels get the same sample.
        const char *p
            = sound.data.data() + frame * bytesPerFrame + (sound.channels == 2 ? channel : 0) * (sound.bits / 8);
        // Samples of 8 bits are unsigned around 128: 0 becomes -32768 and 255 becomes 32512.
        return sound.bits == 16 ? double(qFromLittleEndian<qint16>(p)) : (double(quint8(*p)) - 128.0) * 256.0;
    };
    // By linear interpolation where the rates differ.
    const std::int64_t outFrames = framesAt(sound, rate);
    // One buffer serves every piece, so `take` must use or copy the samples before it returns.
    std::vector<std::int16_t> out(size_t(std::min(chunkFrames, outFrames) * 2));
    for (std::int64_t first = 0; first < outFrames;) {
        const std::int64_t n = std::min(chunkFrames, outFrames - first);
        for (std::int64_t j = 0; j < n; ++j) {
            // Counted from the start of the sound, so pieces join without a jump. From 22050 to
            // 44100, output frame 3 falls at 1.5: half of frame 1 and half of frame 2. Past the
            // last frame, b equals a and that frame is held.
            const double pos = double(first + j) * sound.rate / rate;
            const std::int64_t a = std::min<std::int64_t>(std::int64_t(pos), inFrames - 1);
            const std::int64_t b = std::min<std::int64_t>(a + 1, inFrames - 1);
            const double t = pos - double(a);
            for (int c = 0; c < 2; ++c)
                out[size_t(j * 2 + c)] = std::int16_t(std::lround(sample(a, c) * (1 - t) + sample(b, c) * t));
        }
        if (!take(out.data(), n))
            return;
        first += n;
    }
}

} // namespace wav
