/*
 * Builds rows of controls tied to stored settings, in a grid the panel puts into its own layout.
 * Data runs both ways: a control's change is written to the store, and the store's change sets the
 * control and is then told through m_tell. Each direction stops when the two already agree, which
 * keeps them from calling each other endlessly. Rows fill the grid in the order of the calls, with
 * m_line as the next free one.
 */
#include "ui/settingsform.h"

#include "aids/aids.h"
#include "i18n/words.h"
#include "layouts/controls/appearance.h"
#include "ui/gamestyle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

SettingsForm::SettingsForm(QWidget *panel, const char *context)
    : QObject(panel)
    , m_context(context)
    , m_grid(new QGridLayout)
{
    look::space(m_grid, { 0, 0, 6, 0 }, 10, 2);
}

QString SettingsForm::words(const char *text) const
{
    return QCoreApplication::translate(m_context, text);
}

QLabel *SettingsForm::plainLabel(const char *text)
{
    // Null makes an empty label that follows no language, for the caller to fill. Otherwise the
    // pointer is kept and translated again later, so the text must outlive the label, as a literal
    // does.
    return label(text ? std::function<QString()>([this, text] { return words(text); }) : nullptr);
}

QLabel *SettingsForm::label(std::function<QString()> text)
{
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    // In line with the boxes and buttons, which start after the room of the keyboard's mark.
    aids::follow(label, [label] { label->setContentsMargins(GameStyle::markRoom() + look::px(1), 0, 0, 0); });
    if (text)
        i18n::follow(label, [label, text] { label->setText(text()); });
    return label;
}

void SettingsForm::tell(const preferences::Setting &setting, const std::function<QString()> &told) const
{
    if (!m_tell)
        return;
    // The caller's own wording replaces the setting's; an empty result means nothing is said.
    if (const QString words = told ? told() : preferences::told(setting); !words.isEmpty())
        m_tell(words);
}

// The callbacks keep a reference to the setting, not a copy, so it must outlive the form. A
// negative highest in how leaves the setting's own upper limit.
QWidget *SettingsForm::slider(const char *name, const preferences::Setting &setting, Slider how)
{
    QLabel *label = this->label([&setting] { return preferences::label(setting); });
    auto *s = new QSlider(Qt::Horizontal);
    s->setObjectName(QLatin1String(name));
    s->setRange(setting.lowest, how.highest < 0 ? setting.highest : how.highest);
    s->setSingleStep(how.step);
    s->setPageStep(2 * how.step);
    // The same limit decides the snapping below: steps over 5 get tick marks and hold the handle
    // to them, finer ones let it stand anywhere.
    if (how.step > 5) {
        s->setTickInterval(how.step);
        s->setTickPosition(QSlider::TicksBelow);
    }
    // Set before valueChanged is connected, so that opening the form writes nothing; the value's
    // text is therefore shown by hand below.
    s->setValue(preferences::read(setting));
    i18n::follow(s, [s, &setting] { s->setAccessibleName(preferences::label(setting)); });
    s->setFocusPolicy(Qt::StrongFocus);
    label->setBuddy(s);
    auto *value = new QLabel;
    value->setTextFormat(Qt::PlainText);
    // As wide as the widest value, in the panel's font at the game's size.
    aids::follow(value, [s, value] {
        s->setMinimumWidth(look::px(130));
        value->setMinimumWidth(QFontMetrics(controls::fontFor({})).horizontalAdvance(QStringLiteral("100%")));
    });
    const auto show = [value, percent = how.percent](int v) {
        value->setText(percent ? QStringLiteral("%1%").arg(v) : QString::number(v));
    };
    show(s->value());
    connect(s, &QSlider::valueChanged, this, [s, show, step = how.step, store = how.store, &setting](int v) {
        // Dragged between two steps: to the nearer.
        if (step > 5 && (v - s->minimum()) % step != 0) {
            // Whole-number division rounds to the nearer step: from a minimum of 100 with a step
            // of 25, 137 gives 100 + (37 + 12) / 25 * 25 = 125, and 138 gives 150. Setting it
            // emits valueChanged again with the rounded value, which is then shown and stored, so
            // this call stops here.
            s->setValue(s->minimum() + (v - s->minimum() + step / 2) / step * step);
            return;
        }
        show(v);
        // True when the store itself moved the slider; writing back would start another round.
        if (preferences::read(setting) == v)
            return;
        if (store)
            store(v);
        else
            preferences::write(setting, v);
    });
    // It follows the store, so a key and this slider never disagree.
    preferences::onChange(setting, s, [this, s, &setting, told = how.told] {
        // Emits nothing when the slider already has the value, yet the change is still told.
        s->setValue(preferences::read(setting));
        tell(setting, told);
    });
    m_grid->addWidget(label, m_line, 0);
    m_grid->addWidget(s, m_line, 1);
    m_grid->addWidget(value, m_line++, 2);
    return s;
}

void SettingsForm::check(const char *name, const preferences::Setting &setting, std::function<QString()> told)
{
    auto *box = new QCheckBox;
    box->setObjectName(QLatin1String(name));
    i18n::follow(box, [box, &setting] { box->setText(preferences::label(setting)); });
    box->setChecked(preferences::read(setting) != 0);
    box->setFocusPolicy(Qt::StrongFocus);
    // The box follows the store, so a key and this box never disagree.
    connect(box, &QCheckBox::toggled, this, [&setting](bool on) {
        // Compared as on or off, so a stored 2 counts as ticked and is not overwritten with 1.
        if ((preferences::read(setting) != 0) != on)
            preferences::write(setting, on ? 1 : 0);
    });
    preferences::onChange(setting, box, [this, box, &setting, told = std::move(told)] {
        box->setChecked(preferences::read(setting) != 0);
        tell(setting, told);
    });
    m_grid->addWidget(box, m_line++, 0, 1, 3);
}

// Needs at least one choice, since the label's buddy is the first button.
QWidget *SettingsForm::choices(const preferences::Setting &setting, std::initializer_list<Choice> list)
{
    QLabel *label = this->label([&setting] { return preferences::label(setting); });
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    // The choices apart by the room of their keyboard's marks.
    look::space(buttons, { 0, 0, 0, 0 }, 4);
    auto *group = new QButtonGroup(row);
    for (const Choice &c : list) {
        auto *choice = new QRadioButton;
        choice->setObjectName(QLatin1String(c.name));
        // The choice is copied into the callback, because the list's own elements are gone after
        // this call.
        i18n::follow(choice, [this, choice, c, &setting] {
            choice->setText(c.ownWords ? QString::fromUtf8(c.text) : words(c.text));
            choice->setAccessibleName(c.spoken ? words(c.spoken) : preferences::told(setting, c.value));
        });
        choice->setChecked(preferences::read(setting) == c.value);
        // The value doubles as the button's id, so values must differ, and -1 is out: Qt takes it
        // as a request to pick an id.
        group->addButton(choice, c.value);
        buttons->addWidget(choice);
    }
    buttons->addStretch(1);
    // Chosen however it was: a click, the arrow keys, or a screen reader's toggle (which does not click).
    connect(group, &QButtonGroup::idToggled, this, [&setting](int value, bool chosen) {
        // One change toggles two buttons, the old one off and the new one on; only the latter is
        // written.
        if (chosen && preferences::read(setting) != value)
            preferences::write(setting, value);
    });
    preferences::onChange(setting, group, [this, group, &setting] {
        // A stored value without a button here leaves the checked one as it is.
        if (QAbstractButton *chosen = group->button(preferences::read(setting)))
            chosen->setChecked(true);
        tell(setting, {});
    });
    label->setBuddy(group->buttons().constFirst());
    m_grid->addWidget(label, m_line, 0);
    m_grid->addWidget(row, m_line++, 1, 1, 2);
    return row;
}

// Takes a whole row; the label is returned so that a caller who passed null can set its text.
QLabel *SettingsForm::note(const char *text)
{
    QLabel *label = plainLabel(text);
    m_grid->addWidget(label, m_line++, 0, 1, 3);
    return label;
}
