// The game's sound output on Windows, against Wine's own WASAPI on the tests' sound server: what the volume mixer
// shows for the game, read back as a mixer reads it, through the audio session manager's list of sessions.

#include "audio/pcm.h"
#include "audio/soundstream.h"
#include "i18n/language.h"
#include "testsupport.h"

#include <QtTest>
#include <audiopolicy.h>
#include <mmdeviceapi.h>
#include <windows.h>

namespace {

// Whether the system lists its audio sessions: Wine 8.0 does not (its session enumerator is a stub, and so is
// SetDisplayName), Windows does.
bool sessionsAreListed()
{
    IMMDeviceEnumerator *devices = nullptr;
    IMMDevice *device = nullptr;
    IAudioSessionManager2 *sessions = nullptr;
    IAudioSessionEnumerator *list = nullptr;
    const bool listed = SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                                   __uuidof(IMMDeviceEnumerator), reinterpret_cast<void **>(&devices)))
        && SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device))
        && SUCCEEDED(device->Activate(__uuidof(IAudioSessionManager2), CLSCTX_ALL, nullptr,
                                      reinterpret_cast<void **>(&sessions)))
        && SUCCEEDED(sessions->GetSessionEnumerator(&list));
    for (IUnknown *held : std::initializer_list<IUnknown *> { list, sessions, device, devices }) {
        if (held)
            held->Release();
    }
    return listed;
}

// The display names of this program's audio sessions on the default device, as a mixer lists them.
QStringList sessionNames()
{
    QStringList names;
    IMMDeviceEnumerator *devices = nullptr;
    IMMDevice *device = nullptr;
    IAudioSessionManager2 *sessions = nullptr;
    IAudioSessionEnumerator *list = nullptr;
    int count = 0;
    if (SUCCEEDED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                   reinterpret_cast<void **>(&devices)))
        && SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device))
        && SUCCEEDED(device->Activate(__uuidof(IAudioSessionManager2), CLSCTX_ALL, nullptr,
                                      reinterpret_cast<void **>(&sessions)))
        && SUCCEEDED(sessions->GetSessionEnumerator(&list)) && SUCCEEDED(list->GetCount(&count))) {
        for (int i = 0; i < count; ++i) {
            IAudioSessionControl *control = nullptr;
            IAudioSessionControl2 *control2 = nullptr;
            DWORD process = 0;
            if (FAILED(list->GetSession(i, &control)))
                continue;
            if (SUCCEEDED(
                    control->QueryInterface(__uuidof(IAudioSessionControl2), reinterpret_cast<void **>(&control2)))) {
                control2->GetProcessId(&process);
                control2->Release();
            }
            LPWSTR text = nullptr;
            if (process == GetCurrentProcessId() && SUCCEEDED(control->GetDisplayName(&text)) && text) {
                names << QString::fromWCharArray(text);
                CoTaskMemFree(text);
            }
            control->Release();
        }
    }
    for (IUnknown *held : std::initializer_list<IUnknown *> { list, sessions, device, devices }) {
        if (held)
            held->Release();
    }
    return names;
}

} // namespace

class TestWasapi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))); }

    // The mixer shows the game under the name it has in the language it shows, from its first sound on, and follows
    // a change of language while it plays.
    void theMixerNamesTheGameInItsLanguage()
    {
        if (!sessionsAreListed())
            QSKIP("this system lists no audio sessions (Wine 8.0: GetSessionEnumerator and SetDisplayName are stubs)");
        i18n::showLanguage(i18n::Language::Korean);
        SoundStream stream(Pcm::fromSamples(std::vector<std::int16_t>(std::size_t(Pcm::kRate) * 4, 0)));
        stream.play();
        QTRY_COMPARE_WITH_TIMEOUT(sessionNames(), QStringList { QStringLiteral("모라벨") }, 5000);
        i18n::showLanguage(i18n::Language::English);
        QTRY_COMPARE_WITH_TIMEOUT(sessionNames(), QStringList { QStringLiteral("Morabel") }, 5000);
        i18n::showLanguage(i18n::Language::Korean);
        QTRY_COMPARE_WITH_TIMEOUT(sessionNames(), QStringList { QStringLiteral("모라벨") }, 5000);
    }
};

MORASTORY_UNIT_TEST_MAIN(TestWasapi)
#include "tst_wasapi.moc"
