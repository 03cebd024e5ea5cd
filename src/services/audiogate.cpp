#include "services/audiogate.h"

#include <QPointer>
#include <QTimer>

#include <utility>
#include <vector>

namespace audiogate {
namespace {

struct Waiting
{
    QPointer<QObject> context;
    std::function<void()> work;
};

bool held = false;

std::vector<Waiting> &waiting()
{
    static std::vector<Waiting> list;
    return list;
}

} // namespace

void hold()
{
    static int holds = 0;
    held = true;
    // Only the latest hold's own deadline releases.
    const int hold = ++holds;
    QTimer::singleShot(1000, [hold] {
        if (hold == holds)
            release();
    });
}

void release()
{
    if (!held)
        return;
    held = false;
    // Work that runs may ask for more; it runs at once now that the gate is open.
    std::vector<Waiting> list = std::exchange(waiting(), {});
    for (Waiting &w : list) {
        if (w.context)
            w.work();
    }
}

bool isHeld()
{
    return held;
}

void whenOpen(QObject *context, std::function<void()> work)
{
    if (!held) {
        work();
        return;
    }
    waiting().push_back({context, std::move(work)});
}

} // namespace audiogate
