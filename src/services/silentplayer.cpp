/*
 * Makes no sound and only tracks a state: open needs a closed player, play an open one, stop a
 * playing one, and anything else changes nothing.
 */
#include "services/silentplayer.h"

void SilentPlayer::command(const QString &command)
{
    const QString c = command.toLower();
    if (c == QLatin1String("open") && m_state == State::Closed)
        m_state = State::Open;
    else if (c == QLatin1String("play") && m_state != State::Closed)
        m_state = State::Playing;
    else if (c == QLatin1String("stop") && m_state == State::Playing)
        m_state = State::Stopped;
    else if (c == QLatin1String("close"))
        m_state = State::Closed;
}
