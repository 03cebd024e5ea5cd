#pragma once

#include "app/gamewindow.h"

namespace controls {
class Label;
class Shape;
class TextBuffer;
class Timer;
} // namespace controls

// The loading window `load`: a staged loading screen whose messages, pauses and bar are fixed. When its
// last message shows, it reads where the saved game resumes and hands over to that scene.
class LoadingWindow : public GameWindow
{
    Q_OBJECT
public:
    explicit LoadingWindow(Game &game);

protected:
    void opening() override;
    void closing() override;

private:
    void onComplete();
    void growBar(double twips);

    controls::Label *m_caption;
    controls::Shape *m_bar;
    controls::Timer *m_fill; // Timer1: fills the hidden text buffers
    controls::Timer *m_idleTimer; // Timer2: started at the third stage, with nothing to do
    QList<controls::TextBuffer *> m_buffers;
};

// The caption of the last stage: once it shows, the saved game decides where to go.
inline constexpr const char *kLastLoadingCaption = QT_TRANSLATE_NOOP("LoadingWindow", "게임정보 마무리중");
