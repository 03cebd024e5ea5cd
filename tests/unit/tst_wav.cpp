// The WAV reader: which files hold a sound the game plays, what it reads of a file whose chunks claim more or
// less than they hold, and the sound at the sound server's rate.

#include "audio/pcm.h"
#include "audio/wav.h"

#include <QTest>
#include <QtEndian>
#include <vector>

namespace {

// The defaults make fmt({}) a mono 16-bit sound at 44100 Hz. Rows fill the fields by position, so
// their order matters: { 1, 2, 44100, 16 } is stereo.
struct Header
{
    int format = 1;
    int channels = 1;
    int rate = 44100;
    int bits = 16;
};

// A negative claimed writes the body's true size; another value goes into the size field as it is,
// whatever the body holds, and then no padding follows. The id needs four characters, hence the
// space in "fmt ".
QByteArray chunk(const char *id, const QByteArray &body, qint64 claimed = -1)
{
    QByteArray c(id, 4);
    char size[4];
    qToLittleEndian<quint32>(quint32(claimed < 0 ? body.size() : claimed), size);
    c.append(size, 4).append(body);
    // RIFF chunks begin at even offsets, and the size doesn't count the padding: "INFOx" is
    // written with size 5 but takes six bytes.
    if (claimed < 0 && body.size() % 2)
        c.append('\0');
    return c;
}

// Bytes 8 to 13, the byte rate and the frame size, stay zero. The rows that expect a sound
// therefore also require a reader that works without them.
QByteArray fmt(const Header &h)
{
    QByteArray body(16, '\0');
    qToLittleEndian<quint16>(quint16(h.format), body.data());
    qToLittleEndian<quint16>(quint16(h.channels), body.data() + 2);
    qToLittleEndian<quint32>(quint32(h.rate), body.data() + 4);
    qToLittleEndian<quint16>(quint16(h.bits), body.data() + 14);
    return chunk("fmt ", body);
}

// The overall size stays zero in every file built here, so the reader must not take the end of the
// file from it.
QByteArray riff(const QByteArray &chunks)
{
    return "RIFF" + QByteArray(4, '\0') + "WAVE" + chunks;
}

QByteArray samples16(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (int v : values) {
        char s[2];
        qToLittleEndian<qint16>(qint16(v), s);
        bytes.append(s, 2);
    }
    return bytes;
}

std::vector<std::int16_t> converted(const wav::Sound &sound)
{
    std::vector<std::int16_t> out;
    // Small pieces, so that the seams between them are tried too.
    wav::convert(sound, Pcm::kRate, 3, [&](const std::int16_t *s, std::int64_t n) {
        // The count n is in frames of two samples, left and right, so 2 * n values are copied.
        out.insert(out.end(), s, s + 2 * n);
        return true;
    });
    return out;
}

} // namespace

class TestWav : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void convert_data();
    void convert();
    void stopsWhenAsked();
};

void TestWav::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("frames"); // -1: no sound
    const QByteArray four = samples16({ 1, 2, 3, 4 });
    QTest::newRow("mono 16") << riff(fmt({}) + chunk("data", four)) << 4;
    QTest::newRow("stereo 16") << riff(fmt({ 1, 2, 44100, 16 }) + chunk("data", four)) << 2;
    QTest::newRow("mono 8") << riff(fmt({ 1, 1, 8000, 8 }) + chunk("data", "abc")) << 3;
    QTest::newRow("a chunk of odd length is padded")
        << riff(fmt({}) + chunk("LIST", "INFOx") + chunk("data", four)) << 4;
    QTest::newRow("data claims more than the file holds") << riff(fmt({}) + chunk("data", four, 1000000)) << 4;
    // Ten bytes at four a frame: two whole frames, and the two bytes left over are dropped.
    QTest::newRow("a part of a frame at the end") << riff(fmt({ 1, 2, 44100, 16 }) + chunk("data", four + "xy")) << 2;
    // The count shows which fmt was used: the eight bytes are two frames in stereo, but four in
    // mono.
    QTest::newRow("the last fmt counts") << riff(fmt({ 1, 2, 44100, 16 }) + fmt({}) + chunk("data", four)) << 4;
    QTest::newRow("no fmt") << riff(chunk("data", four)) << -1;
    QTest::newRow("no data") << riff(fmt({})) << -1;
    QTest::newRow("less than a frame") << riff(fmt({ 1, 2, 44100, 16 }) + chunk("data", "xyz")) << -1;
    QTest::newRow("floating point") << riff(fmt({ 3, 1, 44100, 32 }) + chunk("data", four)) << -1;
    QTest::newRow("24 bits") << riff(fmt({ 1, 1, 44100, 24 }) + chunk("data", four)) << -1;
    QTest::newRow("three channels") << riff(fmt({ 1, 3, 44100, 16 }) + chunk("data", four)) << -1;
    QTest::newRow("rate 0") << riff(fmt({ 1, 1, 0, 16 }) + chunk("data", four)) << -1;
    // The length is given because the text holds zero bytes; without it the array would end after
    // "RIFF".
    QTest::newRow("not WAVE") << QByteArray("RIFF\0\0\0\0AVI ", 12) + fmt({}) + chunk("data", four) << -1;
    QTest::newRow("fmt cut short") << riff(fmt({}).left(20)) << -1;
    QTest::newRow("empty") << QByteArray() << -1;
    // A rate no recording is made at. A file of a megabyte that claimed 1 Hz would be 44100 times longer at
    // the sound server's rate, more memory than any machine has, and the game would end there.
    QTest::newRow("rate 1") << riff(fmt({ 1, 1, 1, 16 }) + chunk("data", four)) << -1;
    QTest::newRow("rate 999") << riff(fmt({ 1, 1, 999, 16 }) + chunk("data", four)) << -1;
    // The lowest rate accepted; together with the row before, it fixes the limit exactly.
    QTest::newRow("rate 1000") << riff(fmt({ 1, 1, 1000, 16 }) + chunk("data", four)) << 4;
}

void TestWav::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, frames);
    const std::optional<wav::Sound> sound = wav::parse(bytes);
    // No sound becomes -1, a value that no frame count can take.
    QCOMPARE(sound ? int(sound->frames()) : -1, frames);
}

void TestWav::convert_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<std::vector<std::int16_t>>("expected"); // left, right, left, right, ...
    QTest::newRow("stereo at the server's rate, as it is")
        << riff(fmt({ 1, 2, 44100, 16 }) + chunk("data", samples16({ -32768, 32767, 5, -5 })))
        << std::vector<std::int16_t> { -32768, 32767, 5, -5 };
    QTest::newRow("mono on both channels") << riff(fmt({}) + chunk("data", samples16({ 7, -7, 100 })))
                                           << std::vector<std::int16_t> { 7, 7, -7, -7, 100, 100 };
    // Each byte becomes (value - 128) * 256: 0 gives -32768, 128 gives 0 and 255 gives 32512.
    QTest::newRow("8 bits are unsigned around 128")
        << riff(fmt({ 1, 1, 44100, 8 }) + chunk("data", QByteArray("\x00\x80\xff", 3)))
        << std::vector<std::int16_t> { -32768, -32768, 0, 0, 32512, 32512 };
    // Output frame i lies at source position i / 2: position 0.5 gives 50 and 1.5 gives 200.
    // Position 2.5 has no frame after it, so the last one, 300, is held.
    QTest::newRow("half the rate: twice as long, the frames between halfway")
        << riff(fmt({ 1, 1, 22050, 16 }) + chunk("data", samples16({ 0, 100, 300 })))
        << std::vector<std::int16_t> { 0, 0, 50, 50, 100, 100, 200, 200, 300, 300, 300, 300 };
    // Five frames at half the length would be 2.5, rounded down to two: source frames 0 and 2,
    // with the values 1 and 3.
    QTest::newRow("twice the rate: every other frame")
        << riff(fmt({ 1, 1, 88200, 16 }) + chunk("data", samples16({ 1, 2, 3, 4, 5 })))
        << std::vector<std::int16_t> { 1, 1, 3, 3 };
}

void TestWav::convert()
{
    QFETCH(QByteArray, bytes);
    QFETCH(std::vector<std::int16_t>, expected);
    const std::optional<wav::Sound> sound = wav::parse(bytes);
    QVERIFY(sound);
    // The expected list holds two values a frame. The length that framesAt announces must agree
    // with what convert then delivers.
    QCOMPARE(wav::framesAt(*sound, Pcm::kRate), std::int64_t(expected.size() / 2));
    QCOMPARE(converted(*sound), expected);
}

void TestWav::stopsWhenAsked()
{
    // A Pcm that goes while its sound is read stops the reading at the next piece.
    const QByteArray bytes = riff(fmt({}) + chunk("data", QByteArray(2000, '\0')));
    // 2000 bytes are 1000 mono frames, which would make ten pieces of 100 if nothing stopped the
    // reading.
    const std::optional<wav::Sound> sound = wav::parse(bytes);
    QVERIFY(sound);
    int pieces = 0;
    // Returns true for the first two pieces and false for the third; a fourth call would show in
    // the count.
    wav::convert(*sound, Pcm::kRate, 100, [&](const std::int16_t *, std::int64_t) { return ++pieces < 3; });
    QCOMPARE(pieces, 3);
}

QTEST_GUILESS_MAIN(TestWav)
#include "tst_wav.moc"
