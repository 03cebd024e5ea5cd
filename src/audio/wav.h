#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <functional>
#include <optional>

// The one sound format the game reads itself: RIFF WAVE holding PCM of 8 or 16 bits, mono or stereo, at any
// rate a recording is made at. Everything here works on bytes already in memory and trusts none of them: a
// sound file may be replaced by anything.
namespace wav {

struct Sound
{
    int channels = 0;
    int rate = 0; // frames a second
    int bits = 0;
    QByteArrayView data; // the samples, inside the bytes given to parse(); whole frames only
    std::int64_t frames() const { return data.size() / (channels * bits / 8); }
};

// No recording is made at a lower rate. A file that claims one is not taken at its word: at 1 Hz, a megabyte
// of samples would be 44100 times longer at the sound server's rate, more memory than any machine has.
inline constexpr int kLowestRate = 1000;

// The sound in a file's bytes, or nothing when they hold none the game can play.
std::optional<Sound> parse(QByteArrayView bytes);

// How many frames the sound makes at the given rate.
std::int64_t framesAt(const Sound &sound, int rate);

// The sound at the given rate, two channels of 16 bits, handed over in pieces of at most `chunkFrames`
// frames; stops early when `take` returns false.
void convert(const Sound &sound, int rate, std::int64_t chunkFrames,
             const std::function<bool(const std::int16_t *samples, std::int64_t frames)> &take);

} // namespace wav
