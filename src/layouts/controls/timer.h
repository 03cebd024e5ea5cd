#pragma once

#include <QObject>
#include <QTimer>

namespace controls {

// A layout's timer: while enabled it ticks every `interval` milliseconds, 1 to 65535, as a precise timer;
// interval 0 never ticks. Setting the interval restarts the countdown.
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
    // The interval became another.
    void intervalChanged(int milliseconds);

private:
    void restart();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 0;
};

} // namespace controls
