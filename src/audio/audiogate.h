#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <vector>

// Sound is set up once the first window is on screen. Connecting to the sound server and opening the first
// piece take longer than drawing a window; held back until then, they no longer keep the player waiting
// for the game to appear. Nothing is lost meanwhile: what was asked for runs, in order, at release. The
// game owns one gate, which its players and effects share.
class AudioGate : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // From now until release(), sound work waits. A release comes by itself after a second at the latest.
    void hold();
    // Runs what waited, in the order it was asked for.
    void release();
    bool isHeld() const { return m_held; }
    // Runs the work now, or at release if the context still exists then.
    void run(QObject *context, std::function<void()> work);

private:
    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void()> work;
    };

    bool m_held = false;
    std::vector<Waiting> m_waiting;
    QTimer m_deadline;
};

// Runs the work now when there is no gate, else as the gate lets it.
inline void runThrough(AudioGate *gate, QObject *context, std::function<void()> work)
{
    if (gate)
        gate->run(context, std::move(work));
    else
        work();
}
