/*
 * Supplies Qt's accessibility layer with interfaces for the application object and the game's own
 * widgets. Once install() has registered interfaceFor, Qt calls it for an object whose interface
 * it needs; the object's type picks the answer, and null leaves the object to Qt's other
 * factories. The interfaces keep no copy of state: role, actions and text are read from the object
 * at each query. tellShown and tellHidden work apart from this, raising events for a panel.
 */
#include "accessibility/accessibility.h"

#include "accessibility/announcer.h"
#include "i18n/words.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>
#include <utility>

namespace accessibility {
namespace {

// The game as players know it, 모라벨, while Qt's application name stays "morastory": that is also the window
// class the desktop entry matches and the folder of the per-user store.
class AccessibleGame : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? i18n::gameName() : QAccessibleApplication::text(t);
    }
};

class AccessiblePressable : public QAccessibleWidget
{
public:
    AccessiblePressable(QWidget *widget, Pressable *pressable)
        : QAccessibleWidget(widget)
        , m_pressable(pressable)
    { }

    QAccessible::Role role() const override
    {
        return m_pressable->isButton() ? QAccessible::Button : QAccessible::Graphic;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Put in front of the base class's names, so a client that takes the first action gets the
        // press.
        if (m_pressable->isButton())
            names = QStringList { pressAction(), showMenuAction() } + names;
        return names;
    }

    void doAction(const QString &name) override
    {
        // isButton() is asked again because a client may act on names it fetched while this was
        // still a button; the name then falls through to the base class.
        if (name == pressAction() && m_pressable->isButton())
            m_pressable->press(Qt::LeftButton);
        else if (name == showMenuAction() && m_pressable->isButton())
            m_pressable->press(Qt::RightButton);
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // The same object as the widget, seen through its other base; not owned.
    Pressable *m_pressable;
};

// Said once as it shows, never drawn.
class AccessibleAnnouncement : public QAccessibleWidget
{
public:
    explicit AccessibleAnnouncement(Announcement *notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    { }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<const Announcement *>(widget())->text : QString();
    }
};

QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (!object)
        return nullptr;
    if (!object->isWidgetType()) {
        if (object == QCoreApplication::instance() && className == QLatin1String("QApplication")) {
            // Its name follows the language: assistive technology that keeps names is told of the change.
            static const bool following = [object] {
                i18n::follow(object, [object, now = true]() mutable {
                    // The first call only clears now: an event sent while following is still being
                    // initialized could ask for this interface again and re-enter the initializer.
                    if (std::exchange(now, false))
                        return;
                    QAccessibleEvent renamed(object, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&renamed);
                });
                return true;
            }();
            Q_UNUSED(following);
            return new AccessibleGame;
        }
        return nullptr;
    }
    auto *widget = static_cast<QWidget *>(object);
    if (auto *notice = qobject_cast<Announcement *>(object))
        return new AccessibleAnnouncement(notice);
    // Pressable is no QObject, so qobject_cast cannot reach it; dynamic_cast crosses over from the
    // QObject side.
    if (auto *pressable = dynamic_cast<Pressable *>(object))
        return new AccessiblePressable(widget, pressable);
    if (dynamic_cast<Window *>(object))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void install()
{
    // installFactory returns nothing, so the comma supplies the value; being static, it registers
    // the factory once however often install() is called.
    static const bool installed = (QAccessible::installFactory(interfaceFor), true);
    Q_UNUSED(installed);
}

void tellShown(QWidget *panel)
{
    QAccessibleEvent shown(panel, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void tellHidden(QWidget *panel)
{
    QAccessibleEvent hidden(panel, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
}

} // namespace accessibility
