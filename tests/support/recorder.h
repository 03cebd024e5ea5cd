#pragma once

// What the sound server plays, recorded and measured, for the tests that listen to the game.

#include "testsupport.h"

#include <QProcess>
#include <cmath>

namespace testing {

inline constexpr double kHeard = 0.03; // a test tone at half scale measures about 0.35
inline constexpr double kSilence = 0.001;
inline constexpr qint64 kBytesPerSecond = 44100 * 2 * 2;

// Records the null sink's monitor (Qt lists no monitors among its inputs, so PulseAudio's own recorder
// does it) and measures the level of stretches of the recording.
class Recorder : public QObject
{
public:
    // from: what to record, the null sink's monitor (everything played) unless told otherwise, as
    // { "--monitor-stream=N" } for one stream alone.
    explicit Recorder(const QStringList &from = { QStringLiteral("-d"), QStringLiteral("nullsink.monitor") })
    {
        connect(&m_parec, &QProcess::readyReadStandardOutput, this,
                [this] { m_bytes += m_parec.readAllStandardOutput(); });
        m_parec.start(QStringLiteral("parec"),
                      QStringList { "--raw", "--format=s16le", "--rate=44100", "--channels=2", "--latency-msec=20" }
                          + from);
    }
    ~Recorder() override
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }
    // The monitor delivers data only a moment after recording starts.
    bool isRecording()
    {
        return testing::waitUntil([this] { return m_bytes.size() > 44100; }, 5000);
    }
    qint64 mark() const { return m_bytes.size(); }

    // Root mean square of everything recorded from the mark on, 0 to 1.
    double levelSince(qint64 mark) const { return level(mark, m_bytes.size()); }
    double level(qint64 from, qint64 to) const
    {
        // Both channels have as many samples: the mean of their squares is the mean of each channel's.
        const double left = channelLevel(0, from, to), right = channelLevel(1, from, to);
        return std::sqrt((left * left + right * right) / 2);
    }
    // The same of one channel, 0 left and 1 right.
    double channelLevel(int channel, qint64 from, qint64 to) const
    {
        from &= ~qint64(3);
        to &= ~qint64(3);
        if (to <= from)
            return 0;
        double sum = 0;
        const auto *samples = reinterpret_cast<const qint16 *>(m_bytes.constData() + from);
        const qint64 frames = (to - from) / 4;
        for (qint64 i = 0; i < frames; ++i)
            sum += double(samples[2 * i + channel]) * samples[2 * i + channel];
        return std::sqrt(sum / double(frames)) / 32768.0;
    }
    // Seconds from the first to the last sample above a hundredth of full scale, from the mark on.
    double soundLengthSince(qint64 mark) const
    {
        const auto *samples = reinterpret_cast<const qint16 *>(m_bytes.constData());
        qint64 first = -1, last = -1;
        for (qint64 i = (mark & ~qint64(3)) / 2; i < m_bytes.size() / 2; ++i) {
            if (std::abs(samples[i]) > 328) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        return first < 0 ? 0 : double(last / 2 - first / 2) / 44100;
    }
    // The longest silence (no sample above a thousandth of full scale) from the first sound after one mark to
    // another, in seconds; all of it when nothing is heard.
    double longestSilenceAfterSound(qint64 from, qint64 to) const
    {
        const auto *samples = reinterpret_cast<const qint16 *>(m_bytes.constData());
        const qint64 first = (from & ~qint64(3)) / 4, end = std::min(to, qint64(m_bytes.size())) / 4;
        qint64 longest = 0, run = 0;
        bool heard = false;
        for (qint64 i = first; i < end; ++i) {
            const bool quiet = std::abs(samples[2 * i]) <= 33 && std::abs(samples[2 * i + 1]) <= 33;
            heard = heard || !quiet;
            run = quiet && heard ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return double(heard ? longest : end - first) / 44100;
    }
    // Records for a while and gives the level of that stretch.
    double listen(int ms)
    {
        const qint64 from = mark();
        QTest::qWait(ms);
        return levelSince(from);
    }
    // Waits for a stretch with sound, or for a quiet one. Sound starts a moment after it is asked for and
    // what played last drains from the sound server's buffers for a moment; both take longer on a busy
    // machine.
    bool waitForSound(int ms = 5000)
    {
        return waitForLevel([](double level) { return level > kHeard; }, ms);
    }
    bool waitForSilence(int ms = 5000)
    {
        return waitForLevel([](double level) { return level < kSilence; }, ms);
    }

private:
    template<typename Wanted> bool waitForLevel(Wanted wanted, int ms)
    {
        return testing::waitUntil([&] { return wanted(listen(200)); }, ms);
    }

    QProcess m_parec;
    QByteArray m_bytes;
};

} // namespace testing
