#include "voice/voice.h"

#include "save/preferences.h"
#include "voice/screenreader.h"
#include "voice/speechengine.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>

namespace voice {
namespace {

// After the focus is spoken, what the window says next waits for it rather than cutting it off.
constexpr int kFocusFirstMs = 700;
// Turned off, the last words ("self-voicing off") are said before the connection goes, or this long at most.
constexpr int kLastWordsMs = 5000;

QString words(const char *text)
{
    return QCoreApplication::translate("voice::Voice", text);
}

} // namespace

Voice &Voice::instance()
{
    static Voice *voice = new Voice(makeSpeechEngine(), makeScreenReaderCheck());
    return *voice;
}

Voice::Voice(std::unique_ptr<SpeechEngine> engine, std::unique_ptr<ScreenReaderCheck> screenReader)
    : m_engine(std::move(engine))
    , m_screenReader(std::move(screenReader))
{
    preferences::onChange(preferences::kSelfVoicing, this, [this] { follow(); });
    preferences::onChange({ &preferences::kSpeechRate, &preferences::kSpeechVolume }, this,
                          [this] { applySettings(); });
    // A program without windows (a tool, a test) has no focus to speak.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_status == Status::On)
                sayFocus(now);
        });
    }
    connect(m_engine.get(), &SpeechEngine::ended, this, &Voice::onEnded);
    connect(m_engine.get(), &SpeechEngine::unavailable, this, [this] {
        // No engine, or it has stopped answering: the game falls silent and plays on.
        disconnectFromEngine();
        if (m_status == Status::On)
            setStatus(Status::NoSpeech);
    });
    follow();
}

Voice::~Voice()
{
    disconnectFromEngine();
}

QString Voice::statusText(Status status)
{
    switch (status) {
    case Status::ScreenReader:
        return words(QT_TR_NOOP("화면 낭독기가 켜져 있어 게임은 스스로 읽지 않습니다. 화면 낭독기가 읽어 줍니다."));
    case Status::NoSpeech:
        return words(QT_TR_NOOP(
            "음성을 낼 수 없어 읽어 주지 못합니다. 음성 서버(speech-dispatcher)가 없거나 응답하지 않습니다."));
    case Status::Off:
    case Status::On:
        break;
    }
    return {};
}

void Voice::follow()
{
    const bool wanted = preferences::read(preferences::kSelfVoicing) == 1;
    if (!wanted) {
        if (m_status == Status::Off)
            return;
        const bool spoke = m_status == Status::On && m_connected;
        setStatus(Status::Off);
        if (spoke) {
            // What says that it is off is still said (the window tells it next); then the game lets go of the
            // speech engine.
            m_closing = true;
            m_lastWordsSaid = false;
            QTimer::singleShot(kLastWordsMs, this, [this] {
                if (m_closing)
                    disconnectFromEngine();
            });
        } else {
            disconnectFromEngine();
        }
        return;
    }
    // Turned on again before the last words of turning it off were done: a connection of its own, afresh.
    if (m_closing)
        disconnectFromEngine();
    if (m_screenReader->isRunning()) {
        disconnectFromEngine();
        setStatus(Status::ScreenReader);
    } else {
        // Heard from once connected; silent, and saying so, if no engine answers.
        connectToEngine();
        setStatus(Status::On);
    }
}

void Voice::connectToEngine()
{
    if (m_connected)
        return;
    m_connected = true;
    m_language.reset();
    m_engine->open();
    applySettings();
}

void Voice::disconnectFromEngine()
{
    m_closing = false;
    if (!m_connected)
        return;
    m_connected = false;
    m_engine->close();
    if (!m_pending.isEmpty()) {
        m_pending.clear();
        emit speakingChanged(false);
    }
}

void Voice::applySettings()
{
    if (!m_connected)
        return;
    m_engine->setRate(preferences::read(preferences::kSpeechRate));
    m_engine->setVolume(preferences::read(preferences::kSpeechVolume));
}

void Voice::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void Voice::say(const QString &text, Mode mode)
{
    if (!m_connected || (m_status != Status::On && (!m_closing || m_lastWordsSaid)))
        return;
    const QString spoken = spokenForm(text);
    if (spoken.isEmpty())
        return;
    // A screen reader started since: the game falls silent, its own speech cut off.
    if (!m_closing && m_screenReader->isRunning()) {
        disconnectFromEngine();
        setStatus(Status::ScreenReader);
        return;
    }
    if (mode == Mode::Interrupt && !m_pending.isEmpty())
        m_engine->cutOff();
    if (const i18n::Language language = i18n::currentLanguage(); language != m_language) {
        m_engine->setLanguage(language);
        m_language = language;
    }
    const int utterance = ++m_utterances;
    m_engine->say(utterance, spoken);
    m_lastWordsSaid = m_closing;
    const bool was = isSpeaking();
    m_pending.insert(utterance);
    if (!was)
        emit speakingChanged(true);
}

void Voice::tell(const QString &text)
{
    const bool afterFocus = m_focusSaid.isValid() && m_focusSaid.elapsed() < kFocusFirstMs && isSpeaking();
    say(text, afterFocus ? Mode::Queue : Mode::Interrupt);
}

void Voice::stop()
{
    if (m_connected && !m_pending.isEmpty())
        m_engine->cutOff();
}

void Voice::onEnded(int utterance)
{
    if (!m_connected || !m_pending.remove(utterance))
        return;
    if (m_pending.isEmpty()) {
        emit speakingChanged(false);
        if (m_closing)
            disconnectFromEngine();
    }
}

void Voice::sayFocus(QWidget *widget)
{
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
    if (!control)
        return;
    QStringList parts { control->text(QAccessible::Name) };
    if (control->state().checkable)
        parts << (control->state().checked ? words(QT_TR_NOOP("선택됨")) : words(QT_TR_NOOP("선택 안 됨")));
    else if (const QString value = control->text(QAccessible::Value); !value.isEmpty())
        parts << value;
    parts << control->text(QAccessible::Description);
    parts.removeAll(QString());
    if (parts.isEmpty())
        return;
    say(parts.join(QLatin1Char('\n')));
    m_focusSaid.start();
}

QString Voice::spokenForm(const QString &text)
{
    static const QRegularExpression emoticons(QStringLiteral(
        // ^^ ^^; ^^;;   -_- =_= T_T -_-;;   ㅡㅡ;;   ;;   ~   and the jamo of chat-speak: ㅎ ㅠㅠ ㅋㅋ
        "\\^+[;:]*|(?<![A-Za-z0-9])[-=ㅡT]_+[-=ㅡT](?![A-Za-z0-9]);*|ㅡ+;*|;{2,}|~+|[\\x{3131}-\\x{318E}]+"));
    QString spoken = text;
    spoken.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    spoken.replace(QChar(0x2011), QLatin1Char('-')).remove(QChar(0x2060));
    spoken.remove(emoticons);
    // What is left of a line once its emoticons are gone.
    static const QRegularExpression spaces(QStringLiteral("[ \\t]{2,}"));
    spoken.replace(spaces, QStringLiteral(" "));
    return spoken.trimmed();
}

} // namespace voice
