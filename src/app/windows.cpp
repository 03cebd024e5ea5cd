/*
 * One constant table ties each window id to its layout function and its factory. The lookups scan
 * it by id or by layout name, so both directions agree.
 */
#include "app/windows.h"

#include "layouts/layouts.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"
#include "windows/loading/loadingwindow.h"
#include "windows/newgame/newgamewindow.h"
#include "windows/spell/spellwindow.h"
#include "windows/title/titlewindow.h"

namespace {

// Each instantiation is a plain function with the same signature, which lets the table hold it as
// a pointer; the caller owns the new window.
template<class W>
GameWindow *make(Game &game)
{
    return new W(game);
}

// Written out rather than registered by each window: a static library's linker would drop those.
const std::array<WindowKind, 6> kWindows = {{
    {WindowId::Title, &layouts::title, &make<TitleWindow>},
    {WindowId::NewGame, &layouts::newGame, &make<NewGameWindow>},
    {WindowId::Loading, &layouts::loading, &make<LoadingWindow>},
    {WindowId::Intro, &layouts::intro, &make<IntroWindow>},
    {WindowId::City, &layouts::city, &make<CityWindow>},
    {WindowId::Spell, &layouts::spell, &make<SpellWindow>},
}};

} // namespace

const std::array<WindowKind, 6> &windowKinds()
{
    return kWindows;
}

const WindowKind &windowKind(WindowId id)
{
    for (const WindowKind &kind : kWindows) {
        if (kind.id == id)
            return kind;
    }
    // An id without a row ends here in undefined behaviour, so a new WindowId needs its row in
    // kWindows first.
    Q_UNREACHABLE();
}

QString windowName(WindowId id)
{
    return QString::fromLatin1(windowKind(id).layout().name);
}

// The match is exact and case-sensitive; an unknown name gives nullopt.
std::optional<WindowId> windowIdNamed(const QString &name)
{
    for (const WindowKind &kind : kWindows) {
        if (name == QLatin1String(kind.layout().name))
            return kind.id;
    }
    return std::nullopt;
}
