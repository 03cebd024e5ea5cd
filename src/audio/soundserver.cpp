/*
 * Keeps one PulseAudio context on a threaded main loop, whose thread starts with the singleton.
 * isReady() makes the context on demand and blocks until it is usable or has failed, woken by the
 * state callback. The renaming functions never connect: they update only what is already ready,
 * since a new connection takes the current name itself.
 */
#include "audio/soundserver.h"

#include "i18n/words.h"

#include <pulse/pulseaudio.h>

SoundServer &SoundServer::instance()
{
    static SoundServer server;
    return server;
}

SoundServer::SoundServer()
    : m_loop(pa_threaded_mainloop_new())
{
    pa_threaded_mainloop_set_name(m_loop, "sound server");
    pa_threaded_mainloop_start(m_loop);
}

SoundServer::~SoundServer()
{
    // The thread ends first, so that no callback runs while the context is taken down. Stopping
    // waits for that thread, so the lock must not be held here.
    pa_threaded_mainloop_stop(m_loop);
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
    }
    pa_threaded_mainloop_free(m_loop);
}

SoundServer::Lock::Lock()
{
    pa_threaded_mainloop_lock(SoundServer::instance().loop());
}

SoundServer::Lock::~Lock()
{
    pa_threaded_mainloop_unlock(SoundServer::instance().loop());
}

QByteArray SoundServer::applicationName()
{
    return i18n::gameName().toUtf8();
}

namespace {

// Tells the server the game's name, as `update` hands it a property list holding only that; the operation it
// starts is not waited for.
template<typename Update> void sendName(Update update)
{
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, SoundServer::applicationName().constData());
    // Dropping the reference does not cancel the operation; null means it could not be started.
    if (pa_operation *op = update(props))
        pa_operation_unref(op);
    pa_proplist_free(props);
}

} // namespace

void SoundServer::rename()
{
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        sendName([this](pa_proplist *props) {
            return pa_context_proplist_update(m_context, PA_UPDATE_REPLACE, props, nullptr, nullptr);
        });
}

void SoundServer::rename(pa_stream *stream)
{
    if (stream && pa_stream_get_state(stream) == PA_STREAM_READY)
        sendName([stream](pa_proplist *props) {
            return pa_stream_proplist_update(stream, PA_UPDATE_REPLACE, props, nullptr, nullptr);
        });
}

const char *SoundServer::iconName()
{
    return "io.github.morastory.Morabel";
}

bool SoundServer::isReady()
{
    if (m_context && pa_context_get_state(m_context) == PA_CONTEXT_READY)
        return true;
    // A context left from a failed attempt or a lost server cannot be connected again, so a new
    // one replaces it.
    if (m_context) {
        pa_context_disconnect(m_context);
        pa_context_unref(m_context);
        m_context = nullptr;
    }
    const QByteArray name = applicationName();
    pa_proplist *props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, name.constData());
    pa_proplist_sets(props, PA_PROP_APPLICATION_ICON_NAME, iconName());
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, iconName());
    m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), name.constData(), props);
    pa_proplist_free(props);
    pa_context_set_state_callback(
        m_context,
        [](pa_context *, void *loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop *>(loop), 0); },
        m_loop);
    // Without autospawn, a missing server makes the connection fail instead of being started.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(m_context);
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        // Waiting gives up the lock while asleep, which lets the loop's thread advance the
        // connection, and holds it again on return. The state is then read anew, as any signal on
        // this loop ends the wait.
        pa_threaded_mainloop_wait(m_loop);
    }
}
