#include "startup/display.h"

// A program started on Windows has a desktop to show its windows on: there is no display to be missing.
QString whyNoDisplay(const QProcessEnvironment &)
{
    return {};
}
