#include "app/windowsystem.h"

#include <QGuiApplication>
#include <xcb/xcb.h>

// On an X server Qt's requests wait in libxcb's buffer until it next reads from the server.
void sendToWindowSystem()
{
    // Qt's offscreen platform answers as an X11 one too, without a connection; Wayland itself has none.
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr)
        xcb_flush(connection);
}
