// Plays a tone through the game's sound output, as the game changes a stream's volume: 2 s at full volume, 1.5 s
// at a quarter, a fade from full to nothing over a second in twenty steps, then half a second muted; then ends.
// First, for 2.5 s, a silent stream: the output's first stream is heard only once the output has connected to the
// sound server (under Wine over a second), and the tone's steps must all be heard. wasapi_levels.sh measures.

#include "audio/pcm.h"
#include "audio/soundstream.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>
#include <numbers>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kSeconds = 6;
    std::vector<std::int16_t> samples(std::size_t(kSeconds) * Pcm::kRate * Pcm::kChannels);
    for (std::size_t frame = 0; frame < samples.size() / Pcm::kChannels; ++frame) {
        const auto value = std::int16_t(12000 * std::sin(2 * std::numbers::pi * 440 * double(frame) / Pcm::kRate));
        samples[frame * 2] = samples[frame * 2 + 1] = value;
    }
    SoundStream warmUp(Pcm::fromSamples(std::vector<std::int16_t>(std::size_t(Pcm::kRate) * Pcm::kChannels * 3, 0)));
    warmUp.play();
    SoundStream stream(Pcm::fromSamples(std::move(samples)));
    constexpr int kStart = 2500;
    QTimer::singleShot(kStart, &stream, [&stream] {
        stream.setVolume(1.0);
        stream.play();
    });
    QTimer::singleShot(kStart + 2000, &stream, [&stream] { stream.setVolume(0.25); });
    for (int step = 0; step <= 20; ++step)
        QTimer::singleShot(kStart + 3500 + step * 50, &stream,
                           [&stream, step] { stream.setVolume(1.0 - step / 20.0); });
    QTimer::singleShot(kStart + 5000, &app, &QCoreApplication::quit);
    return app.exec();
}
