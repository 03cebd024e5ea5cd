#include "app/pause.h"

#include "layouts/controls/timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <cfenv>
#include <cmath>

namespace {
double g_pace = 1.0;
} // namespace

Pause::Pause(controls::Timer *timer, int msPerSecond)
    : m_timer(timer)
    , m_msPerSecond(msPerSecond)
{
    QObject::connect(timer, &controls::Timer::ticked, timer, [timer] { timer->setInterval(0); });
}

int Pause::intervalFor(double seconds, int msPerSecond)
{
    const double ms = seconds * msPerSecond;
    if (!(ms > 0)) // also NaN
        return 0;
    if (ms >= 65535)
        return 65535;
    // std::nearbyint rounds halves to even in the default rounding mode.
    const int saved = std::fegetround();
    // Halves go to the even neighbour whatever mode the caller had set: 0.375 s at 300 ms per
    // second is 112.5, giving 112.
    std::fesetround(FE_TONEAREST);
    const int rounded = int(std::nearbyint(ms));
    std::fesetround(saved);
    return rounded;
}

void Pause::setPace(double pace)
{
    g_pace = pace;
}

double Pause::pace()
{
    return g_pace;
}

void Pause::wait(double seconds)
{
    if (m_cut) {
        m_timer->setInterval(0);
        QCoreApplication::processEvents();
        return;
    }
    int interval = intervalFor(seconds, m_msPerSecond);
    if (interval > 0 && g_pace != 1.0)
        interval = std::max(1, int(std::lround(interval * g_pace)));

    m_timer->setEnabled(true);
    m_timer->setInterval(interval);
    if (m_timer->interval() > 0) {
        // A loop of the pause's own, until the interval drops to 0: at the tick, or when a later pause or the cut
        // ends it. Qt's Windows dispatcher wakes a loop made of bare processEvents calls for a precise timer's
        // tick only at the next message to come, hundreds of milliseconds late; a loop it runs itself, at once.
        QEventLoop loop;
        QObject::connect(m_timer, &controls::Timer::intervalChanged, &loop, [&loop](int ms) {
            if (ms == 0)
                loop.quit();
        });
        QObject::connect(m_timer, &QObject::destroyed, &loop, &QEventLoop::quit);
        const QPointer<controls::Timer> timer(m_timer);
        loop.exec();
        if (!timer)
            return;
    }
    m_timer->setEnabled(false);
}
