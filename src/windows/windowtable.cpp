#include "windows/windowtable.h"

#include "layouts/layouts.h"
#include "story/reader.h"
#include "ui/gamestyle.h"
#include "ui/panels.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"
#include "windows/loading/loadingwindow.h"
#include "windows/newgame/newgamewindow.h"
#include "windows/spell/spellwindow.h"
#include "windows/title/titlewindow.h"

#include <array>

namespace {

template<class W> GameWindow *make(Game &game)
{
    // A constructor has no address, so the table stores an instance of this function for each
    // window class instead.
    return new W(game);
}

using Menu = GameMenu::Kind;

// Written out rather than registered by each window: a static library's linker would drop those.
const std::array kWindows = std::to_array<WindowKind>({
    { WindowId::Title, &layouts::title, &make<TitleWindow>, keys::Place::Title, Menu::Title },
    { WindowId::NewGame, &layouts::newGame, &make<NewGameWindow>, keys::Place::NewGame, std::nullopt },
    { WindowId::Loading, &layouts::loading, &make<LoadingWindow>, keys::Place::Loading, std::nullopt },
    { WindowId::Intro, &layouts::intro, &make<IntroWindow>, keys::Place::Intro, Menu::Story },
    { WindowId::City, &layouts::city, &make<CityWindow>, keys::Place::City, Menu::Story },
    { WindowId::Spell, &layouts::spell, &make<SpellWindow>, keys::Place::Spell, std::nullopt },
});

} // namespace

std::span<const WindowKind> windowKinds()
{
    return kWindows;
}

const WindowKind &windowKind(WindowId id)
{
    for (const WindowKind &kind : kWindows) {
        if (kind.id == id)
            return kind;
    }
    // An id without a row breaks a precondition: the compiler may assume this point is not
    // reached, so no error is reported.
    Q_UNREACHABLE();
}

GameWindow *makeWindow(Game &game, WindowId id)
{
    // The panels' look, and every control at the game's size, from the first window on.
    GameStyle::install();
    const WindowKind &kind = windowKind(id);
    GameWindow *window = kind.make(game);
    keys::setPlace(window, kind.place);
    auto *panels = new Panels(*window, kind.menu);
    if (auto *story = qobject_cast<story::StoryWindow *>(window)) {
        story::Reader *reader = &story->reader();
        // The menu has closed when it asks; the history opens once it has gone.
        QObject::connect(panels, &Panels::historyChosen, reader, &story::Reader::showHistory, Qt::QueuedConnection);
        QObject::connect(panels, &Panels::autoForwardChosen, reader, &story::Reader::toggleAutoForward);
        // The story that would go on by itself goes on once no panel covers it.
        QObject::connect(panels, &Panels::closed, reader, &story::Reader::resume);
    }
    return window;
}

QString windowName(WindowId id)
{
    return QString::fromLatin1(windowKind(id).layout().name);
}

std::optional<WindowId> windowIdNamed(const QString &name)
{
    for (const WindowKind &kind : kWindows) {
        if (name == QLatin1String(kind.layout().name))
            return kind.id;
    }
    return std::nullopt;
}
