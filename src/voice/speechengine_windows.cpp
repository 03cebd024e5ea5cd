// The voice on Windows: no engine yet. Each connection answers that there is none, and the game plays on
// silent, its voice's status "no speech".

#include "voice/speechengine.h"

#include <QMetaObject>

namespace voice {
namespace {

class NoEngine final : public SpeechEngine
{
public:
    // Told after the call returns, as an engine's answers are.
    void open() override { QMetaObject::invokeMethod(this, &SpeechEngine::unavailable, Qt::QueuedConnection); }
    void close() override { }
    void setRate(int) override { }
    void setVolume(int) override { }
    void setLanguage(i18n::Language) override { }
    void say(int utterance, const QString &) override
    {
        QMetaObject::invokeMethod(
            this, [this, utterance] { emit ended(utterance); }, Qt::QueuedConnection);
    }
    void cutOff() override { }
};

} // namespace

std::unique_ptr<SpeechEngine> makeSpeechEngine()
{
    return std::make_unique<NoEngine>();
}

} // namespace voice
