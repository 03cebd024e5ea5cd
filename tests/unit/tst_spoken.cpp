// What the game's voice reads of a text: the words, without its emoticons and the jamo of chat-speak spelt out
// as punctuation or letters; names with an underscore, sentence ends and the player's ID as they are; the
// no-break characters that hold a key's name together as the plain ones.

#include "testsupport.h"
#include "voice/voice.h"

#include <QTest>

class TestSpoken : public QObject
{
    Q_OBJECT
private slots:
    void spokenForm_data();
    void spokenForm();
};

void TestSpoken::spokenForm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("carets") << "그럼 안녕히 계세요.^^"
                            << "그럼 안녕히 계세요.";
    QTest::newRow("carets and sweat") << "전 척 보면 압니다! ^^;"
                                      << "전 척 보면 압니다!";
    QTest::newRow("a face of lines") << "가격은 왜이렇게 싸지=_=."
                                     << "가격은 왜이렇게 싸지.";
    QTest::newRow("many at once") << "아네; ㅡㅡ;; ^^;;"
                                  << "아네;";
    QTest::newRow("crying jamo") << "정말로 감사해요 흑흑ㅠㅠㅠ"
                                 << "정말로 감사해요 흑흑";
    QTest::newRow("laughing jamo") << "팔고 와야겠다.ㅎ"
                                   << "팔고 와야겠다.";
    QTest::newRow("tilde") << "놀러오세요~^^"
                           << "놀러오세요";
    QTest::newRow("English face") << "It looks plain..-_- but there's a lot in it."
                                  << "It looks plain.. but there's a lot in it.";
    QTest::newRow("an ID with an underscore") << "My messenger ID is harin_mora."
                                              << "My messenger ID is harin_mora.";
    QTest::newRow("a player's ID as typed") << "<a_b>\n우선 a_b님을"
                                            << "<a_b>\n우선 a_b님을";
    // The help holds a key's name together where it wraps; a speech engine hears the plain name.
    QTest::newRow("key names held together")
        << QStringLiteral("Page\u00A0Down, Right\u2011click, Ctrl+\u2060+: 오른쪽\u00A0클릭")
        << QStringLiteral("Page Down, Right-click, Ctrl++: 오른쪽 클릭");
    QTest::newRow("lines kept") << "<나오>\n첫째 줄\n둘째 줄"
                                << "<나오>\n첫째 줄\n둘째 줄";
}

void TestSpoken::spokenForm()
{
    QFETCH(QString, text);
    QFETCH(QString, spoken);
    QCOMPARE(voice::Voice::spokenForm(text), spoken);
}

MORASTORY_UNIT_TEST_MAIN(TestSpoken)
#include "tst_spoken.moc"
