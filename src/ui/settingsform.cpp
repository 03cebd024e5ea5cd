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
    auto *label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    // In line with the boxes and buttons, which start after the room of the keyboard's mark.
    aids::follow(label, [label] { label->setContentsMargins(GameStyle::markRoom() + look::px(1), 0, 0, 0); });
    if (text)
        i18n::follow(label, [this, label, text] { label->setText(words(text)); });
    return label;
}

QWidget *SettingsForm::slider(const char *name, const char *text, const preferences::Setting &setting, bool percent,
                              int step, int highest)
{
    QLabel *label = plainLabel(text);
    auto *s = new QSlider(Qt::Horizontal);
    s->setObjectName(QLatin1String(name));
    s->setRange(setting.lowest, highest < 0 ? setting.highest : highest);
    s->setSingleStep(step);
    s->setPageStep(2 * step);
    if (step > 5) {
        s->setTickInterval(step);
        s->setTickPosition(QSlider::TicksBelow);
    }
    s->setValue(preferences::read(setting));
    i18n::follow(s, [this, s, text] { s->setAccessibleName(words(text)); });
    s->setFocusPolicy(Qt::StrongFocus);
    label->setBuddy(s);
    auto *value = new QLabel;
    value->setTextFormat(Qt::PlainText);
    // As wide as the widest value, in the panel's font at the game's size.
    aids::follow(value, [this, s, value] {
        s->setMinimumWidth(look::px(130));
        value->setMinimumWidth(QFontMetrics(controls::fontFor({})).horizontalAdvance(QStringLiteral("100%")));
    });
    const auto show
        = [value, percent](int v) { value->setText(percent ? QStringLiteral("%1%").arg(v) : QString::number(v)); };
    show(s->value());
    connect(s, &QSlider::valueChanged, this, [s, show, step, stored = &setting](int v) {
        // Dragged between two steps: to the nearer.
        if (step > 5 && (v - s->minimum()) % step != 0) {
            s->setValue(s->minimum() + (v - s->minimum() + step / 2) / step * step);
            return;
        }
        show(v);
        if (preferences::read(*stored) != v)
            preferences::write(*stored, v);
    });
    // It follows the store, so a key and this slider never disagree.
    connect(&preferences::changes(), &preferences::Changes::changed, s,
            [s, stored = &setting](const preferences::Setting &changed) {
                if (&changed == stored)
                    s->setValue(preferences::read(*stored));
            });
    m_grid->addWidget(label, m_line, 0);
    m_grid->addWidget(s, m_line, 1);
    m_grid->addWidget(value, m_line++, 2);
    return s;
}

void SettingsForm::check(const char *name, const char *text, const preferences::Setting &setting)
{
    auto *box = new QCheckBox;
    box->setObjectName(QLatin1String(name));
    i18n::follow(box, [this, box, text] { box->setText(words(text)); });
    box->setChecked(preferences::read(setting) != 0);
    box->setFocusPolicy(Qt::StrongFocus);
    // The box follows the store, so a key and this box never disagree.
    connect(box, &QCheckBox::toggled, this, [stored = &setting](bool on) {
        if ((preferences::read(*stored) != 0) != on)
            preferences::write(*stored, on ? 1 : 0);
    });
    connect(&preferences::changes(), &preferences::Changes::changed, box,
            [box, stored = &setting](const preferences::Setting &changed) {
                if (&changed == stored)
                    box->setChecked(preferences::read(*stored) != 0);
            });
    m_grid->addWidget(box, m_line++, 0, 1, 3);
}

QWidget *SettingsForm::choices(const char *text, const preferences::Setting &setting,
                               std::initializer_list<Choice> list)
{
    QLabel *label = plainLabel(text);
    auto *row = new QWidget;
    auto *buttons = new QHBoxLayout(row);
    // The choices apart by the room of their keyboard's marks.
    look::space(buttons, { 0, 0, 0, 0 }, 4);
    auto *group = new QButtonGroup(row);
    for (const Choice &c : list) {
        auto *choice = new QRadioButton;
        choice->setObjectName(QLatin1String(c.name));
        i18n::follow(choice, [this, choice, c] {
            choice->setText(c.ownWords ? QString::fromUtf8(c.text) : words(c.text));
            choice->setAccessibleName(words(c.spoken));
        });
        choice->setChecked(preferences::read(setting) == c.value);
        group->addButton(choice, c.value);
        buttons->addWidget(choice);
    }
    buttons->addStretch(1);
    // Chosen however it was: a click, the arrow keys, or a screen reader's toggle (which does not click).
    connect(group, &QButtonGroup::idToggled, this, [stored = &setting](int value, bool chosen) {
        if (chosen && preferences::read(*stored) != value)
            preferences::write(*stored, value);
    });
    connect(&preferences::changes(), &preferences::Changes::changed, group,
            [group, stored = &setting](const preferences::Setting &changed) {
                if (QAbstractButton *chosen = group->button(preferences::read(*stored)); &changed == stored && chosen)
                    chosen->setChecked(true);
            });
    label->setBuddy(group->buttons().constFirst());
    m_grid->addWidget(label, m_line, 0);
    m_grid->addWidget(row, m_line++, 1, 1, 2);
    return row;
}

QLabel *SettingsForm::note(const char *text)
{
    QLabel *label = plainLabel(text);
    m_grid->addWidget(label, m_line++, 0, 1, 3);
    return label;
}
