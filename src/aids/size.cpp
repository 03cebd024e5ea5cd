/*
 * Turns the stored percentage into the size shown: a changed preference or available screen area
 * runs apply(), which limits the choice to the room there is and emits changed() only when the
 * result differs.
 */
#include "aids/size.h"

#include "save/preferences.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace aids {

Size &size()
{
    static Size instance;
    return instance;
}

Size::Size()
{
    preferences::onChange(preferences::kScale, this, [this] { apply(); });
}

double Size::largest() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || m_window.isEmpty())
        return 1.0;
    // The frame and caption take a little more than the client area.
    const QSize room = screen->availableGeometry().size();
    const double fits = std::min((room.width() - 16.0) / m_window.width(), (room.height() - 64.0) / m_window.height());
    const double step = kStep / 100.0;
    // Rounded down so the window still fits: room for 1.69 times gives 1.5, and a screen too small
    // even for 1 still gets 1.
    return std::clamp(std::floor(fits / step) * step, 1.0, kLargest / 100.0);
}

void Size::fit(QSize window)
{
    m_window = window;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::availableGeometryChanged, this, &Size::apply, Qt::UniqueConnection);
    apply();
}

int Size::within(int percent) const
{
    const int steps = int(std::lround(percent / double(kStep)));
    return std::clamp(steps * kStep, 100, int(std::lround(largest() * 100)));
}

void Size::choose(int percent)
{
    preferences::write(preferences::kScale, within(percent));
}

void Size::apply()
{
    // The stored choice is only read here, so one cut down by a small screen comes back once there
    // is room.
    const int percent = within(preferences::read(preferences::kScale));
    if (percent == m_percent)
        return;
    m_percent = percent;
    emit changed();
}

QString Size::told() const
{
    return preferences::told(preferences::kScale, m_percent);
}

} // namespace aids
