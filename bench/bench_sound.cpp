// How soon the music is heard and how soon a volume change is heard, measured on the sound server itself:
// run it on a PulseAudio null sink, whose monitor it records. Prints figures; it never fails.
//   bench_sound RES_DIR
// First sound: from the player's open() and play() to the first sample that is not silence on the monitor,
// three times for each piece, each time with a new player (the first title.mp3 of the run also connects to
// the sound server; each year.mid first loads the synthesizer and its soundfont).
// Volume: a tone plays until the server holds seconds of it, then the loudness goes to 0; the lag is the
// time from that call to the last sample above a hundredth of the tone's level.
// Both are read from positions in the recording, so they include the recorder's own latency (5 ms asked).
//   bench_sound --loop FILE...
// The loop point of each piece instead: it plays through a player with the windows' loop check (at its end the
// same file is closed, stopped, opened and played again) until it has started again, about a minute a piece;
// the figure is the longest silence (every sample within a thousandth of full scale) on the monitor from
// 6 s before the end was told to 2.5 s after it.
//   bench_sound --length FILE
// How long the piece plays as the game renders it, in seconds (for bench/idle.sh); no sound server needed.

#include "audio/audioplayer.h"
#include "audio/pcm.h"
#include "sinkinputs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <cstdio>

namespace {

constexpr qint64 kFrameBytes = 4;
constexpr double kRate = 44100;

class Recorder
{
public:
    Recorder()
    {
        m_parec.start(QStringLiteral("parec"),
                      { "--raw", "--format=s16le", "--rate=44100", "--channels=2", "--latency-msec=5", "-d",
                        "nullsink.monitor" });
        waitFor([this] { return m_bytes.size() > 44100 * kFrameBytes; }, 5000);
    }
    ~Recorder()
    {
        m_parec.kill();
        m_parec.waitForFinished();
    }
    bool isRecording() const { return m_bytes.size() > 0; }
    // Everything the recorder has delivered so far.
    qint64 mark()
    {
        m_parec.waitForReadyRead(0);
        m_bytes += m_parec.readAllStandardOutput();
        return m_bytes.size() / kFrameBytes;
    }
    const qint16 *frame(qint64 at) const { return reinterpret_cast<const qint16 *>(m_bytes.constData()) + at * 2; }
    qint64 frames() const { return m_bytes.size() / kFrameBytes; }

    // Until the last 200 ms recorded hold no sound.
    bool waitForSilence()
    {
        return waitFor([this] { return frames() > 8820 && lastLouder(frames() - 8820, frames(), 16) < 0; }, 5000);
    }

    // Runs the event loop (recording meanwhile) until the condition holds or the time is up.
    template<class F> bool waitFor(F condition, int ms)
    {
        return QTest::qWaitFor(
            [&] {
                mark();
                return condition();
            },
            ms);
    }

    // The first frame from `from` on with a sample louder than `threshold` (of 32768), or -1.
    qint64 firstLouder(qint64 from, int threshold) const
    {
        for (qint64 i = from; i < frames(); ++i) {
            if (std::abs(frame(i)[0]) > threshold || std::abs(frame(i)[1]) > threshold)
                return i;
        }
        return -1;
    }
    // The longest run of frames from `from` to `to` with no sample louder than `threshold`.
    qint64 longestQuiet(qint64 from, qint64 to, int threshold) const
    {
        qint64 longest = 0, run = 0;
        for (qint64 i = std::max<qint64>(0, from); i < std::min(to, frames()); ++i) {
            run = std::abs(frame(i)[0]) > threshold || std::abs(frame(i)[1]) > threshold ? 0 : run + 1;
            longest = std::max(longest, run);
        }
        return longest;
    }
    qint64 lastLouder(qint64 from, qint64 to, int threshold) const
    {
        for (qint64 i = std::min(to, frames()) - 1; i >= from; --i) {
            if (std::abs(frame(i)[0]) > threshold || std::abs(frame(i)[1]) > threshold)
                return i;
        }
        return -1;
    }

private:
    QProcess m_parec;
    QByteArray m_bytes;
};

double ms(qint64 frames)
{
    return double(frames) * 1000 / kRate;
}

// A 440 Hz tone at half scale, as a plain wav file.
bool writeTone(const QString &path, double seconds)
{
    const quint32 frames = quint32(seconds * kRate);
    QByteArray data(qsizetype(frames * kFrameBytes), Qt::Uninitialized);
    auto *samples = reinterpret_cast<qint16 *>(data.data());
    for (quint32 i = 0; i < frames; ++i)
        samples[2 * i] = samples[2 * i + 1] = qToLittleEndian(qint16(16384 * std::sin(2 * M_PI * 440 * i / kRate)));
    auto le32 = [](quint32 v) {
        QByteArray bytes(4, 0);
        qToLittleEndian(v, bytes.data());
        return bytes;
    };
    auto le16 = [](quint16 v) {
        QByteArray bytes(2, 0);
        qToLittleEndian(v, bytes.data());
        return bytes;
    };
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("RIFF" + le32(quint32(36 + data.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(2) + le32(44100)
               + le32(44100 * kFrameBytes) + le16(kFrameBytes) + le16(16) + "data" + le32(quint32(data.size())));
    file.write(data);
    return file.flush();
}

// What the sound server holds of the named stream, in seconds, or -1.
double bufferedOnServer(const QString &mediaName)
{
    const std::optional<testing::Stream> stream = testing::sinkInput(mediaName);
    if (!stream || !stream->contains(QStringLiteral("buffered.usec")))
        return -1;
    return stream->value(QStringLiteral("buffered.usec")).toDouble() / 1e6;
}

void firstSound(Recorder &recorder, const QString &file)
{
    std::printf("first sound, %-10s", qPrintable(QFileInfo(file).fileName()));
    for (int run = 0; run < 3; ++run) {
        recorder.waitForSilence();
        AudioPlayer player;
        player.setFileName(file);
        const qint64 from = recorder.mark();
        player.open();
        player.play();
        qint64 heard = -1;
        recorder.waitFor([&] { return (heard = recorder.firstLouder(from, 16)) >= 0; }, 5000);
        std::printf(heard < 0 ? "   never" : " %5.0f ms", ms(heard - from));
        std::fflush(stdout);
        // Stopped only once it plays: a stream the server has not taken yet cannot be paused.
        recorder.waitFor([] { return false; }, 500);
        player.close();
    }
    std::printf("\n");
}

void volumeLag(Recorder &recorder, const QString &tone)
{
    AudioPlayer player;
    player.setFileName(tone);
    player.open();
    player.play();
    std::printf("volume drop heard after");
    QList<double> buffered;
    for (int run = 0; run < 3; ++run) {
        recorder.waitFor([] { return false; }, 2500); // the server fills its buffer meanwhile
        buffered << bufferedOnServer(QFileInfo(tone).fileName());
        const qint64 from = recorder.mark();
        player.setLoudness(0);
        recorder.waitFor([] { return false; }, 1000);
        // Everything recorded before the call was played before it: only what follows the mark can show a lag.
        const qint64 last = recorder.lastLouder(from, recorder.frames(), 164);
        std::printf(" %5.0f ms", ms(std::max<qint64>(0, last + 1 - from)));
        std::fflush(stdout);
        player.setLoudness(1);
    }
    std::printf("   (buffered on the server at the drop:");
    for (double seconds : buffered)
        std::printf(" %.2f s", seconds);
    std::printf(")\n");
    player.close();
}

void loopPoint(Recorder &recorder, const QString &file)
{
    recorder.waitForSilence();
    AudioPlayer player;
    player.setFileName(file);
    qint64 told = -1;
    QObject::connect(&player, &MusicPlayer::notified, [&] {
        if (player.position() != player.length())
            return;
        if (told < 0)
            told = recorder.mark();
        player.close();
        player.stop();
        player.open();
        player.play();
    });
    player.open();
    player.play();
    recorder.waitFor([&] { return told >= 0; }, 15 * 60 * 1000);
    recorder.waitFor([] { return false; }, 2500);
    std::printf("silence at the loop point, %-10s", qPrintable(QFileInfo(file).fileName()));
    if (told < 0)
        std::printf("   never ended\n");
    else
        std::printf(" %5.0f ms\n", ms(recorder.longestQuiet(told - qint64(6 * kRate), told + qint64(2.5 * kRate), 33)));
    player.close();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--length")) {
        const std::shared_ptr<Pcm> pcm = Pcm::render(args.value(1));
        if (QTest::qWaitFor([&] { return pcm->isComplete(); }, 60000))
            std::printf("%.3f\n", double(pcm->frames()) / kRate);
        return 0;
    }
    Recorder recorder;
    if (!recorder.isRecording()) {
        std::printf("cannot record the sound server's monitor (nullsink.monitor)\n");
        return 0;
    }
    if (args.value(0) == QLatin1String("--loop")) {
        for (const QString &file : args.mid(1))
            loopPoint(recorder, file);
        return 0;
    }
    const QDir res(args.value(0, QStringLiteral("res")));
    firstSound(recorder, res.filePath(QStringLiteral("music/title.mp3")));
    firstSound(recorder, res.filePath(QStringLiteral("music/year.mid")));
    QTemporaryDir folder;
    const QString tone = folder.filePath(QStringLiteral("tone.wav"));
    if (writeTone(tone, 15))
        volumeLag(recorder, tone);
    return 0;
}
