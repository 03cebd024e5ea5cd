/*
 * Builds the pause menu as one column of buttons inside an overlay and reports the player's
 * choices as signals. The constructor adds the entries in the order they are shown, with two
 * further ones for the story kind, and wires each click to a lambda that closes the menu, emits a
 * signal, or does both in that order. The buttons turn key presses into clicks or focus moves
 * through the shared key bindings.
 */
#include "ui/gamemenu.h"

#include "keys/keys.h"
#include "ui/gamestyle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

class Entry : public QPushButton
{
public:
    Entry(const QString &text, QWidget *parent)
        : QPushButton(text, parent)
    {
        // Screen readers read the text, in the language it is shown in.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        // Never the dialog's default button, which a style may fill: the keyboard's mark alone says where it is.
        setAutoDefault(false);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        switch (keys::actionFor(event, keys::Place::Panel)) {
        case keys::Action::Press:
            // A held key clicks once: its repeats end here and do not reach QPushButton.
            if (!event->isAutoRepeat())
                click();
            return;
        case keys::Action::Previous:
        case keys::Action::Next:
            focusNextPrevChild(keys::actionFor(event, keys::Place::Panel) == keys::Action::Next);
            return;
        default:
            QPushButton::keyPressEvent(event);
        }
    }
};

} // namespace

QPushButton *makeEntry(const QString &text, QWidget *parent)
{
    return new Entry(text, parent);
}

GameMenu::GameMenu(QWidget *host, Kind kind)
    : Overlay(host, i18n::Words("GameMenu", QT_TRANSLATE_NOOP("GameMenu", "메뉴")))
{
    setObjectName(QStringLiteral("gameMenu"));
    auto *column = new QVBoxLayout(body());
    look::space(column, { 0, 0, 0, 0 }, 2);
    const auto add = [&](const char *name, const char *text, auto chosen) {
        QPushButton *entry = makeEntry(QString(), body());
        entry->setObjectName(QLatin1String(name));
        // The text is a string literal, so the captured pointer stays valid for as long as this
        // callback may run.
        i18n::follow(entry, [entry, text] { entry->setText(QCoreApplication::translate("GameMenu", text)); });
        column->addWidget(entry);
        m_entries << entry;
        connect(entry, &QPushButton::clicked, this, chosen);
    };
    add("continue", QT_TR_NOOP("계속하기"), [this] { close(); });
    if (kind == Kind::Story) {
        add("history", QT_TR_NOOP("대사록"), [this] {
            close();
            emit historyChosen();
        });
        add("autoForward", QT_TR_NOOP("자동 진행"), [this] {
            close();
            emit autoForwardChosen();
        });
    }
    add("preferences", QT_TR_NOOP("환경설정"), [this] { emit preferencesChosen(); });
    add("accessibility", QT_TR_NOOP("접근성"), [this] { emit accessibilityChosen(); });
    add("help", QT_TR_NOOP("도움말"), [this] { emit helpChosen(); });
}

// Compares with the text on show, so a caller has to ask in the current language; the first match
// wins, and null means no entry has that text.
QPushButton *GameMenu::entry(const QString &text) const
{
    for (QPushButton *entry : m_entries) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}
