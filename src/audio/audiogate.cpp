#include "audio/audiogate.h"

#include <utility>

void AudioGate::hold()
{
    m_held = true;
    m_deadline.setSingleShot(true);
    if (!m_deadline.isActive())
        connect(&m_deadline, &QTimer::timeout, this, &AudioGate::release, Qt::UniqueConnection);
    m_deadline.start(1000);
}

void AudioGate::release()
{
    m_deadline.stop();
    if (!m_held)
        return;
    m_held = false;
    // Work that runs may ask for more; it runs at once now that the gate is open.
    std::vector<Waiting> list = std::exchange(m_waiting, {});
    for (Waiting &w : list) {
        if (w.context)
            w.work();
    }
}

void AudioGate::run(QObject *context, std::function<void()> work)
{
    if (!m_held) {
        work();
        return;
    }
    m_waiting.push_back({ context, std::move(work) });
}
