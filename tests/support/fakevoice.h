#pragma once

// The game's voice without a speech server: an engine that records what the voice asks of it and answers only
// when the test says, and a screen reader that runs when the test says.

#include "voice/screenreader.h"
#include "voice/speechengine.h"
#include "voice/voice.h"

#include <QList>
#include <QStringList>
#include <memory>
#include <utility>

namespace testing {

// Each call is one line: "open", "close", "rate 20", "volume 80", "language en", "say <text>", "cut off".
class RecordingEngine : public voice::SpeechEngine
{
public:
    void open() override { m_calls << QStringLiteral("open"); }
    void close() override { m_calls << QStringLiteral("close"); }
    void setRate(int rate) override { m_calls << QStringLiteral("rate %1").arg(rate); }
    void setVolume(int percent) override { m_calls << QStringLiteral("volume %1").arg(percent); }
    void setLanguage(i18n::Language language) override
    {
        m_calls << (language == i18n::Language::English ? QStringLiteral("language en")
                                                        : QStringLiteral("language ko"));
    }
    void say(int utterance, const QString &text) override
    {
        m_calls << QStringLiteral("say ") + text;
        utterances << utterance;
    }
    void cutOff() override { m_calls << QStringLiteral("cut off"); }

    // The calls since the last take.
    QStringList take() { return std::exchange(m_calls, {}); }
    // The engine has said, cut off or refused the voice's utterance.
    void end(int utterance) { emit ended(utterance); }
    void stopAnswering() { emit unavailable(); }

    QList<int> utterances; // the voice's number for each text it was given, in order

private:
    QStringList m_calls;
};

class FakeScreenReader : public voice::ScreenReaderCheck
{
public:
    bool isRunning() override { return running; }
    bool running = false;
};

// A voice of the test's own, through the fakes.
struct FakeVoice
{
    RecordingEngine *engine = new RecordingEngine;
    FakeScreenReader *screenReader = new FakeScreenReader;
    voice::Voice voice { std::unique_ptr<voice::SpeechEngine>(engine),
                         std::unique_ptr<voice::ScreenReaderCheck>(screenReader) };
};

} // namespace testing
