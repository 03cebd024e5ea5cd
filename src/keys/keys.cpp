#include "keys/keys.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QVariant>
#include <QWidget>

namespace keys {
namespace {

// The window's place, kept on the window itself.
constexpr char kPlaceProperty[] = "morastory.keys.place";

// The keypad's Enter is Enter, wherever it sits.
Qt::KeyboardModifiers down(const QKeyEvent *event)
{
    return event->modifiers() & ~Qt::KeypadModifier;
}

const char *sectionName(Section section)
{
    switch (section) {
    case Section::Everywhere:
        return QT_TRANSLATE_NOOP("keys", "어디서나");
    case Section::Title:
        return QT_TRANSLATE_NOOP("keys", "타이틀 화면");
    case Section::NewGame:
        return QT_TRANSLATE_NOOP("keys", "새로운게임");
    case Section::Story:
        return QT_TRANSLATE_NOOP("keys", "이야기 화면");
    case Section::Spell:
        return QT_TRANSLATE_NOOP("keys", "마법 사용 창");
    }
    return "";
}

QString shown(const char *text)
{
    return QCoreApplication::translate("keys", text);
}

// A key's name, held together where a line wraps: its spaces and the hyphen between two words do not break
// (no-break space, no-break hyphen), nor does the + that another + follows (Ctrl++). Screen readers and speech
// servers read these as the plain characters. Hangul wraps only at spaces, as Korean does.
QString together(QString name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == QLatin1Char(' '))
            name[i] = QChar(0x00A0);
        else if (name[i] == QLatin1Char('-') && i > 0 && i + 1 < name.size() && name[i - 1].isLetter()
                 && name[i + 1].isLetter())
            name[i] = QChar(0x2011);
        else if (name[i] == QLatin1Char('+') && i + 1 < name.size() && name[i + 1] == QLatin1Char('+'))
            name.insert(++i, QChar(0x2060));
    }
    return name;
}

// What an input does, in the help's words, with every key's name it mentions held together ("Esc or
// right-click too").
QString withNamesHeld(const char *what)
{
    QString text = shown(what);
    for (const Row &row : table()) {
        const QString name = shown(row.name);
        if (together(name) == name)
            continue;
        for (qsizetype at = text.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(name, at + 1, Qt::CaseInsensitive))
            text.replace(at, name.size(), together(text.mid(at, name.size())));
    }
    return text;
}

bool isKeyOf(const Row &row, const QKeyEvent *event)
{
    if (row.gesture != Gesture::Key)
        return false;
    if (row.key == event->key() && row.modifiers == down(event))
        return true;
    // The desktop's keys come from its theme, which a program without a window system has not got.
    return row.standard != QKeySequence::UnknownKey && qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        && event->matches(row.standard);
}

} // namespace

Action actionFor(const QKeyEvent *event, Places here, bool textBox)
{
    for (const Row &row : table()) {
        if (row.action == Action::None || !(row.where & here) || !isKeyOf(row, event) || (row.typed && textBox))
            continue;
        return row.action;
    }
    return Action::None;
}

bool goesToWindow(const QKeyEvent *event, Places window, bool textBox)
{
    constexpr Places kPanels = Places(Place::Panel) | Place::History | Place::HelpText;
    for (const Row &row : table()) {
        if (row.section == Section::Everywhere && row.action != Action::None && !(row.where & kPanels)
            && (row.where & window) && isKeyOf(row, event) && !(row.typed && textBox))
            return true;
    }
    return false;
}

Action actionFor(Gesture gesture, Places here)
{
    for (const Row &row : table()) {
        if (row.gesture == gesture && row.action != Action::None && (row.where & here))
            return row.action;
    }
    return Action::None;
}

void setPlace(QWidget *window, Place place)
{
    window->setProperty(kPlaceProperty, uint(place));
}

Places placeOf(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : nullptr;
    return window ? Places::fromInt(int(window->property(kPlaceProperty).toUInt())) : Places();
}

QString name(int key, Qt::KeyboardModifiers modifiers)
{
    for (const Row &row : table()) {
        if (row.gesture == Gesture::Key && row.key == key && row.modifiers == modifiers)
            return together(shown(row.name));
    }
    Q_ASSERT_X(false, "keys::name", "a key the table does not have");
    return {};
}

QList<HelpLine> helpLines()
{
    QList<HelpLine> lines;
    const Row *previous = nullptr;
    for (const Row &row : table()) {
        if (!previous || previous->section != row.section)
            lines.append({ QString(), shown(sectionName(row.section)) });
        const QString name = together(shown(row.name));
        if (previous && previous->section == row.section && qstrcmp(previous->what, row.what) == 0) {
            HelpLine &line = lines.last();
            if (!line.keys.split(QStringLiteral(", ")).contains(name))
                line.keys += QStringLiteral(", ") + name;
        } else {
            lines.append({ name, withNamesHeld(row.what) });
        }
        previous = &row;
    }
    return lines;
}

Hold::Hold(QWidget *window, Action action, Places here)
    : QObject(window)
    , m_window(window)
{
    for (const Row &row : table()) {
        if (row.held && row.action == action && (row.where & here))
            m_row = &row;
    }
    Q_ASSERT_X(m_row, "keys::Hold", "no held key for the action there");
    // On the application: the window's own filters (its panels' keys, say) may take a key before the window
    // sees it, and the hold must still learn that another key went down with it.
    QCoreApplication::instance()->installEventFilter(this);
}

bool Hold::isHeld() const
{
    // Held in this window: not while another window of the game (the spell window) has the keyboard.
    const QWidget *active = QApplication::activeWindow();
    if (!m_row || m_spoiled || (active && active != m_window))
        return false;
    return QGuiApplication::queryKeyboardModifiers() == m_row->modifiers;
}

bool Hold::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_row || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    // The keys of this window only, wherever in it they go.
    if (!watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (event->type() == QEvent::KeyRelease) {
        if (key->key() == m_row->key && !key->isAutoRepeat())
            m_spoiled = false;
        return false;
    }
    if (key->key() == m_row->key) {
        if (!key->isAutoRepeat())
            m_spoiled = false;
        emit pressed();
    } else if (down(key) & m_row->modifiers) {
        // Ctrl with another key: a shortcut, not the hold, until the key comes up and goes down again.
        m_spoiled = true;
    }
    return false;
}

} // namespace keys
