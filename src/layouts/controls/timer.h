/*
 * Wraps a QTimer so that it runs only while enabled with an interval above 0; setEnabled() and
 * setInterval() both go through restart(), and each timeout comes out as ticked().
 */
#pragma once

#include <QObject>
#include <QTimer>

namespace controls {

// 0; interval 0 never ticks. Setting the interval restarts the countdown.
class Timer : public QObject
{
    Q_OBJECT
public:
    explicit Timer(QObject *parent);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);
    bool isRunning() const { return m_timer.isActive(); }

signals:
    void ticked();

private:
    void restart();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 0;
};

} // namespace controls
