#pragma once

#include <Qt>

class QWidget;

// Everything the game tells assistive technology (screen readers, through AT-SPI) about itself: what its
// application, its windows and its click areas are, and what appears and goes by itself. Installed once,
// before the application starts, so that the first look a screen reader takes already finds all of it.
namespace accessibility {

void install();

// A control that screen readers see as a button while it is one (pressed by their action, its menu shown by
// the right button), and as a picture otherwise.
class Pressable
{
public:
    virtual ~Pressable() = default;
    virtual bool isButton() const = 0;
    virtual void press(Qt::MouseButton button) = 0;
};

// A window of the game: a frame named by its caption, as a desktop's windows are.
class Window
{
public:
    virtual ~Window() = default;
};

// A panel drawn inside a window has come into view, or gone: screen readers look at it, or leave it.
void tellShown(QWidget *panel);
void tellHidden(QWidget *panel);

} // namespace accessibility
