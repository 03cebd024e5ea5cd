#pragma once

#include "services/music.h"

// A player that follows the commands but makes no sound and never reaches an end, so a window whose music
// cannot be played goes on exactly as if it could.
class SilentPlayer : public MusicPlayer
{
    Q_OBJECT
public:
    using MusicPlayer::MusicPlayer;

    void command(const QString &command) override;
    qint64 position() const override { return 0; }
    qint64 length() const override { return 0; }

    enum class State { Closed, Open, Playing, Stopped };
    State state() const { return m_state; }

private:
    State m_state = State::Closed;
};
