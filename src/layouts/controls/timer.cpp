#include "layouts/controls/timer.h"

#include <algorithm>

namespace controls {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::ticked);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void Timer::setInterval(int milliseconds)
{
    const int before = m_interval;
    m_interval = std::clamp(milliseconds, 0, 65535);
    restart();
    if (m_interval != before)
        emit intervalChanged(m_interval);
}

void Timer::restart()
{
    // A running QTimer with interval 0 would fire at every pass of the event loop; ours never fires.
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}

} // namespace controls
