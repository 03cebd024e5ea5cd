#include "startup/platform.h"

// Windows has one window system: Qt's own choice.
QByteArray preferredPlatform(const QProcessEnvironment &)
{
    return {};
}
