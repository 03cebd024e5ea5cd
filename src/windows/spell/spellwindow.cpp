#include "windows/spell/spellwindow.h"

#include "app/messagebox.h"
#include "layouts/layouts.h"
#include "save/savedrecord.h"

SpellWindow::SpellWindow(Game &game)
    : GameWindow(game, layouts::spell())
    , m_entry(control<controls::TextBox>("Text1"))
    , m_frame(control<controls::Frame>("Frame1"))
    , m_description(control<controls::Label>("Label1"))
{
    on(control<controls::Timer>("Timer1"), &controls::Timer::ticked, [this] { check(); });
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

void SpellWindow::check()
{
    // Ticks that fall due while the message is open wait for it: one message at a time.
    if (m_messageOpen)
        return;
    // The words as the box shows them, the syllable still being composed included; reading them commits
    // nothing, so the next letter still joins that syllable.
    if (savedrecord::read(savedrecord::kMove) == QLatin1String("1")
        && reaches(m_entry->shownText(), QStringLiteral("순간"))) {
        m_frame->setTitle(QStringLiteral("순간이동마법"));
        m_description->setText(QStringLiteral("이 마법은 순간이동을 하는 마법 입니다. "));
        const QString words
            = QStringLiteral("순간 ") + savedrecord::read(savedrecord::kName) + QStringLiteral("방갈로");
        if (reaches(m_entry->shownText(), words)) {
            m_messageOpen = true;
            showMessage(this, QStringLiteral("방으로 이동중 입니다."));
            m_messageOpen = false;
        }
    }
    // Kept in view, without taking the keyboard from the window the player is using.
    showWindow();
}
