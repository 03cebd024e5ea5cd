// The game's music and sound effects, where the game looks for them beside the program: each one there,
// decodable, of the length it was composed for, and not silent; effects end in the silence that the
// effect player needs. A piece that loops, as the game renders it, lasts exactly its bars and is heard
// across its loop point without a gap.

#include "audio/pcm.h"
#include "audio/soundfiles.h"
#include "testsupport.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QFileInfo>
#include <QUrl>
#include <cmath>
#include <fluidsynth.h>

namespace {

struct Decoded
{
    bool ok = false;
    double seconds = 0;
    double rms = 0;
    double tailPeak = 0; // the loudest sample of the last 200 ms
};

Decoded decodeWithQt(const QString &file)
{
    QAudioDecoder decoder;
    QAudioFormat format;
    format.setSampleRate(44100);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    decoder.setAudioFormat(format);
    decoder.setSource(QUrl::fromLocalFile(file));
    std::vector<float> samples;
    bool finished = false;
    bool failed = false;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] {
        const QAudioBuffer buffer = decoder.read();
        const float *data = buffer.constData<float>();
        samples.insert(samples.end(), data, data + buffer.sampleCount());
    });
    QObject::connect(&decoder, &QAudioDecoder::finished, [&] { finished = true; });
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] { failed = true; });
    decoder.start();
    testing::waitUntil([&] { return finished || failed; }, 60000);
    Decoded d;
    d.ok = finished && !failed && !samples.empty();
    double sum = 0;
    for (float s : samples)
        sum += double(s) * s;
    d.rms = samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
    d.seconds = double(samples.size()) / 2 / 44100;
    const size_t tail = std::min(samples.size(), size_t(0.2 * 44100 * 2));
    for (size_t i = samples.size() - tail; i < samples.size(); ++i)
        d.tailPeak = std::max(d.tailPeak, double(std::fabs(samples[i])));
    return d;
}

// MIDI, rendered the way the game plays it: FluidSynth with the game's soundfont, as fast as it can.
Decoded renderMidi(const QString &file)
{
    fluid_settings_t *settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.gain", 0.6);
    fluid_synth_t *synth = new_fluid_synth(settings);
    Decoded d;
    if (fluid_synth_sfload(synth, soundfiles::forDecoders(soundfiles::midiSoundFont()).constData(), 1)
        != FLUID_FAILED) {
        fluid_player_t *player = new_fluid_player(synth);
        if (fluid_player_add(player, soundfiles::forDecoders(file).constData()) == FLUID_OK) {
            fluid_player_play(player);
            std::vector<float> left(1024), right(1024);
            double sum = 0;
            qint64 frames = 0;
            while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING && frames < 44100LL * 600) {
                fluid_synth_write_float(synth, 1024, left.data(), 0, 1, right.data(), 0, 1);
                for (int i = 0; i < 1024; ++i)
                    sum += double(left[i]) * left[i] + double(right[i]) * right[i];
                frames += 1024;
            }
            d.ok = frames > 0;
            d.seconds = double(frames) / 44100;
            d.rms = frames ? std::sqrt(sum / double(2 * frames)) : 0;
        }
        delete_fluid_player(player);
    }
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return d;
}

} // namespace

class TestRecordings : public QObject
{
    Q_OBJECT
private slots:
    void recording_data();
    void recording();
    void loopPoint_data();
    void loopPoint();
};

void TestRecordings::recording_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<double>("shortest"); // seconds
    QTest::addColumn<double>("longest");
    // A piece that loops plays for a minute or so before it starts again; the loading window's piece lasts
    // its few seconds; an effect is short.
    const QHash<QString, std::pair<double, double>> lengths { { "loop", { 45.0, 600.0 } },
                                                              { "once", { 3.0, 15.0 } },
                                                              { "effect", { 0.4, 2.2 } } };
    const QList<testing::Recording> all = testing::recordings();
    QCOMPARE(all.size(), 10);
    for (const testing::Recording &r : all) {
        QVERIFY2(lengths.contains(r.plays), qPrintable(r.plays));
        QTest::newRow(qPrintable(r.file)) << r.file << lengths[r.plays].first << lengths[r.plays].second;
    }
}

void TestRecordings::recording()
{
    QFETCH(QString, file);
    QFETCH(double, shortest);
    QFETCH(double, longest);
    const QString path = QStringLiteral(MORASTORY_RES_DIR "/") + file;
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    const Decoded d = file.endsWith(QLatin1String(".mid")) ? renderMidi(path) : decodeWithQt(path);
    QVERIFY(d.ok);
    qInfo("%s: %.2f s, RMS %.4f", qPrintable(file), d.seconds, d.rms);
    QVERIFY2(d.seconds >= shortest && d.seconds <= longest, qPrintable(QString::number(d.seconds)));
    QVERIFY(d.rms > 0.01);
    if (file.startsWith(QLatin1String("sound/")))
        QCOMPARE(d.tailPeak, 0.0); // the player drops the last ~110 ms: they must be silence
}

void TestRecordings::loopPoint_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("bars"); // of four beats, as scores.py writes them
    QTest::addColumn<int>("bpm");
    const QHash<QString, std::pair<int, int>> composed { { "music/title.mp3", { 16, 66 } },
                                                         { "music/Bangor.mp3", { 16, 80 } },
                                                         { "music/year.mid", { 24, 112 } },
                                                         { "music/sp.mid", { 28, 132 } } };
    for (const testing::Recording &r : testing::recordings()) {
        if (r.plays != QLatin1String("loop"))
            continue;
        QVERIFY2(composed.contains(r.file), qPrintable(r.file));
        QTest::newRow(qPrintable(r.file)) << r.file << composed[r.file].first << composed[r.file].second;
    }
}

void TestRecordings::loopPoint()
{
    QFETCH(QString, file);
    QFETCH(int, bars);
    QFETCH(int, bpm);
    const std::shared_ptr<Pcm> pcm = Pcm::render(QStringLiteral(MORASTORY_RES_DIR "/") + file);
    QVERIFY(testing::waitUntil([&] { return pcm->isComplete(); }, 60000));
    std::vector<std::int16_t> samples(size_t(pcm->frames()) * Pcm::kChannels);
    QCOMPARE(pcm->copy(0, samples.data(), pcm->frames()), pcm->frames());
    const double seconds = double(pcm->frames()) / Pcm::kRate;
    const double composed = bars * 4 * 60.0 / bpm;
    // Silence: no sample above a thousandth of full scale (-60 dBFS).
    const auto quiet = [&](std::int64_t frame) {
        return std::abs(samples[size_t(frame) * 2]) <= 33 && std::abs(samples[size_t(frame) * 2 + 1]) <= 33;
    };
    std::int64_t first = 0, last = pcm->frames() - 1;
    while (first <= last && quiet(first))
        ++first;
    while (last >= first && quiet(last))
        --last;
    // Heard across the loop point: the end's silence, then the beginning's.
    const double gapMs = double(first + (pcm->frames() - 1 - last)) * 1000 / Pcm::kRate;
    const QString heard = QStringLiteral("%1: %2 s (composed %3 s), %4 ms of silence at its end, %5 ms at its start")
                              .arg(file)
                              .arg(seconds, 0, 'f', 4)
                              .arg(composed, 0, 'f', 4)
                              .arg(double(pcm->frames() - 1 - last) * 1000 / Pcm::kRate, 0, 'f', 1)
                              .arg(double(first) * 1000 / Pcm::kRate, 0, 'f', 1);
    qInfo("%s", qPrintable(heard));
    QVERIFY2(first <= last, qPrintable(heard));
    QVERIFY2(std::abs(seconds - composed) <= 0.002, qPrintable(heard));
    QVERIFY2(gapMs <= 50, qPrintable(heard));
}

MORASTORY_UNIT_TEST_MAIN(TestRecordings)
#include "tst_recordings.moc"
