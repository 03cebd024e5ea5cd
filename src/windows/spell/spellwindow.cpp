#include "windows/spell/spellwindow.h"

#include "app/messagebox.h"
#include "i18n/words.h"
#include "layouts/controls/frame.h"
#include "layouts/controls/label.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "layouts/layouts.h"
#include "save/savedrecord.h"

#include <utility>

SpellWindow::SpellWindow(Game &game)
    : GameWindow(game, layouts::spell())
    , m_entry(control<controls::TextBox>("Text1"))
    , m_frame(control<controls::Frame>("Frame1"))
    , m_description(control<controls::Label>("Label1"))
{
    on(control<controls::Timer>("Timer1"), &controls::Timer::ticked, [this] { check(); });
    i18n::follow(m_entry, [entry = m_entry] { entry->setAccessibleDescription(tr("배운 주문을 입력하세요.")); });
}

void SpellWindow::opening()
{
    bringForward();
}

void SpellWindow::bringForward()
{
    showWindow();
    raise();
    activateWindow();
    m_entry->setFocus();
}

bool SpellWindow::reaches(const QString &text, const QString &target)
{
    return QString::compare(text, target, Qt::CaseSensitive) >= 0;
}

QString SpellWindow::firstWord()
{
    //: The spell's first word: typing it shows the spell. The spell's words begin with it and a space.
    return tr("순간");
}

QString SpellWindow::spellWords(const QString &name)
{
    //: The spell's words: the first word, a space, the player's ID where {name} stands, a last word. The
    //: city teaches them in these very words.
    QString words = tr("순간 {name}방갈로");
    return words.replace(QLatin1String("{name}"), name);
}

void SpellWindow::check()
{
    // Ticks that fall due while the message is open wait for it: one message at a time.
    if (m_messageOpen)
        return;
    // The words as the box shows them, the syllable still being composed included; reading them commits
    // nothing, so the next letter still joins that syllable.
    if (savedrecord::read(savedrecord::kMove) == QLatin1String("1") && reaches(m_entry->shownText(), firstWord())) {
        m_frame->setWords(i18n::Words("SpellWindow", QT_TR_NOOP("순간이동마법")));
        m_description->setWords(i18n::Words("SpellWindow", QT_TR_NOOP("이 마법은 순간이동을 하는 마법 입니다. ")));
        // Told when it first shows: the spell's name and what it does.
        if (!std::exchange(m_revealed, true))
            announce(m_frame->title() + QLatin1Char('\n') + m_description->text().trimmed());
        const QString words = spellWords(savedrecord::read(savedrecord::kName));
        if (reaches(m_entry->shownText(), words)) {
            m_messageOpen = true;
            showMessage(this, tr("방으로 이동중 입니다."));
            m_messageOpen = false;
        }
    }
    // Kept in view, without taking the keyboard from the window the player is using.
    showWindow();
}
