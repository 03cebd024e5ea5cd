// The game's music and sound effects, where the game looks for them beside the program: each one there,
// decodable, of the length it was composed for, and not silent; effects end in the silence that the
// effect player needs.

#include "audio/pcm.h"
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
    if (fluid_synth_sfload(synth, QFile::encodeName(midiSoundFont()).constData(), 1) != FLUID_FAILED) {
        fluid_player_t *player = new_fluid_player(synth);
        if (fluid_player_add(player, QFile::encodeName(file).constData()) == FLUID_OK) {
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

MORASTORY_UNIT_TEST_MAIN(TestRecordings)
#include "tst_recordings.moc"
