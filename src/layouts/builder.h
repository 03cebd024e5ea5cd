#pragma once

#include "layouts/layout.h"

#include <functional>

class QObject;
class QWidget;

namespace layouts {

// Makes the components that have no appearance of their own (music player, volume control).
using ComponentMaker = std::function<QObject *(const Control &control, QObject *parent)>;

// Sets up a window as its layout gives it and creates its controls, front to back. Every control gets its
// layout name as object name, so it is found by that name.
void build(QWidget *window, const Window &layout, const ComponentMaker &makeComponent);

} // namespace layouts
