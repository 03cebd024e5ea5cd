#pragma once

#include "save/preferences.h"

#include <QObject>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QWidget;

// The rows of a panel of preferences, in a grid: a name, its control, and what it is set to. Each control
// shows the stored value, stores every change at once, and follows the store when something else changes
// it. The words are in the context `context`, in the player's language and again in the new one whenever it
// changes.
class SettingsForm : public QObject
{
    Q_OBJECT
public:
    SettingsForm(QWidget *panel, const char *context);

    QGridLayout *grid() const { return m_grid; }

    // A slider from the setting's lowest to its highest value (or to `highest`), with the value beside it;
    // step: what one press of an arrow key moves it by (a page is twice that). A slider whose step is larger
    // than one stops only on its steps.
    QWidget *slider(const char *name, const char *text, const preferences::Setting &setting, bool percent, int step = 5,
                    int highest = -1);
    // A box ticked when the setting is 1.
    void check(const char *name, const char *text, const preferences::Setting &setting);

    // One choice of several, each a radio button: the stored value is the button's.
    struct Choice
    {
        const char *name;
        const char *text; // as shown
        const char *spoken; // its name for screen readers
        int value;
        bool ownWords = false; // the text is shown as written, in every language
    };
    QWidget *choices(const char *text, const preferences::Setting &setting, std::initializer_list<Choice> list);

    // A line of plain words across the grid; without a text, one that its owner fills.
    QLabel *note(const char *text);

    // A label showing plain text, in the player's language.
    QLabel *plainLabel(const char *text);

private:
    QString words(const char *text) const;

    const char *m_context;
    QGridLayout *m_grid;
    int m_line = 0;
};
