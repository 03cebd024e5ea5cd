#pragma once

#include "save/preferences.h"

#include <QObject>
#include <functional>
#include <initializer_list>

class QGridLayout;
class QLabel;
class QWidget;

// The rows of a panel of preferences, in a grid: a name (its setting's label), its control, and what it is set
// to. Each control shows the stored value, stores every change at once, and follows the store when something
// else changes it. The words are in the player's language, and again in the new one
// whenever it changes: a setting's in the context of its entry, the form's own in the context `context`.
class SettingsForm : public QObject
{
    Q_OBJECT
public:
    SettingsForm(QWidget *panel, const char *context);

    QGridLayout *grid() const { return m_grid; }

    // Every change of a row's setting is handed to tell once the row shows it, in the words of the setting's
    // entry (or of the row's own told); a change that tells nothing is not handed on.
    void tellChanges(std::function<void(const QString &)> tell) { m_tell = std::move(tell); }

    struct Slider
    {
        bool percent = false; // the value shown with a percent sign
        // What one press of an arrow key moves it by (a page is twice that). A slider whose step is larger than
        // five stops only on its steps.
        int step = 5;
        int highest = -1; // the top of the slider, when below the setting's highest
        std::function<void(int)> store = {}; // how a value the player sets is stored, when not written as it is
        std::function<QString()> told = {}; // what a change tells, when not its entry's words
    };
    // A slider from the setting's lowest value up, with the value beside it.
    QWidget *slider(const char *name, const preferences::Setting &setting, Slider how);
    // A box ticked when the setting is 1. told: what a change tells, when not its entry's words.
    void check(const char *name, const preferences::Setting &setting, std::function<QString()> told = {});

    // One choice of several, each a radio button: the stored value is the button's.
    struct Choice
    {
        const char *name;
        const char *text; // as shown
        const char *spoken; // its name for screen readers; none: what choosing it tells
        int value;
        bool ownWords = false; // the text is shown as written, in every language
    };
    QWidget *choices(const preferences::Setting &setting, std::initializer_list<Choice> list);

    // A line of plain words across the grid; without a text, one that its owner fills.
    QLabel *note(const char *text);

    // A label showing plain text, in the player's language.
    QLabel *plainLabel(const char *text);

private:
    QString words(const char *text) const;
    QLabel *label(std::function<QString()> text);
    // Tells a change of the row's setting, once its control shows it.
    void tell(const preferences::Setting &setting, const std::function<QString()> &told) const;

    const char *m_context;
    QGridLayout *m_grid;
    int m_line = 0;
    std::function<void(const QString &)> m_tell;
};
