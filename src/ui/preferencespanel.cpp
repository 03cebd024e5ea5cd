#include "ui/preferencespanel.h"

#include "app/startup.h"
#include "app/windows.h"
#include "save/preferences.h"
#include "ui/gamemenu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

namespace {

const QString kControlStyle
    = QStringLiteral("QCheckBox, QRadioButton { color: black; padding: 1px; border: 1px solid transparent; }"
                     "QCheckBox:focus, QRadioButton:focus, QSlider:focus { border: 1px solid #f0c000; }");

} // namespace

bool PreferencesPanel::roomForDoubleSize(const QWidget *host)
{
    const QScreen *screen = host->screen();
    if (!screen)
        return false;
    // The screen's room at the size the game started with, against the largest window at twice its size.
    const QSize room = screen->availableGeometry().size() * windowScaleApplied();
    const QSize largest = largestWindow();
    // The frame and caption take a little more than the client area.
    return room.width() >= 2 * largest.width() + 16 && room.height() >= 2 * largest.height() + 64;
}

PreferencesPanel::PreferencesPanel(QWidget *host)
    : Overlay(host, QStringLiteral("환경설정"))
{
    setObjectName(QStringLiteral("preferencesPanel"));
    setStyleSheet(kControlStyle);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    int line = 0;

    const auto slider = [&](const char *name, const QString &text, const preferences::Setting &setting, bool percent) {
        auto *label = new QLabel(text);
        label->setTextFormat(Qt::PlainText);
        auto *s = new QSlider(Qt::Horizontal);
        s->setObjectName(QLatin1String(name));
        s->setRange(setting.lowest, setting.highest);
        s->setSingleStep(5);
        s->setPageStep(10);
        s->setValue(preferences::read(setting));
        s->setAccessibleName(text);
        s->setMinimumWidth(110);
        s->setFocusPolicy(Qt::StrongFocus);
        label->setBuddy(s);
        auto *value = new QLabel;
        value->setTextFormat(Qt::PlainText);
        value->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("100 %")));
        const auto show
            = [value, percent](int v) { value->setText(percent ? QStringLiteral("%1 %").arg(v) : QString::number(v)); };
        show(s->value());
        connect(s, &QSlider::valueChanged, this, [show, stored = &setting](int v) {
            show(v);
            preferences::write(*stored, v);
        });
        grid->addWidget(label, line, 0);
        grid->addWidget(s, line, 1);
        grid->addWidget(value, line++, 2);
    };
    const auto check = [&](const char *name, const QString &text, const preferences::Setting &setting) {
        auto *box = new QCheckBox(text);
        box->setObjectName(QLatin1String(name));
        box->setChecked(preferences::read(setting) != 0);
        box->setFocusPolicy(Qt::StrongFocus);
        // The box follows the store, so the M key and this box never disagree.
        connect(box, &QCheckBox::toggled, this, [stored = &setting](bool on) {
            if ((preferences::read(*stored) != 0) != on)
                preferences::write(*stored, on ? 1 : 0);
        });
        connect(&preferences::changes(), &preferences::Changes::changed, box,
                [box, stored = &setting](const preferences::Setting &changed) {
                    if (&changed == stored)
                        box->setChecked(preferences::read(*stored) != 0);
                });
        grid->addWidget(box, line++, 0, 1, 3);
    };

    slider("musicVolume", QStringLiteral("배경음악 음량"), preferences::kMusicVolume, true);
    slider("effectsVolume", QStringLiteral("효과음 음량"), preferences::kEffectsVolume, true);
    check("mute", QStringLiteral("소리 끄기 (M)"), preferences::kMute);
    slider("autoSpeed", QStringLiteral("자동진행 속도"), preferences::kAutoSpeed, false);
    check("skipUnseen", QStringLiteral("읽지 않은 대사도 건너뛰기"), preferences::kSkipUnseen);

    if (roomForDoubleSize(host)) {
        auto *label = new QLabel(QStringLiteral("창 크기"));
        label->setTextFormat(Qt::PlainText);
        auto *sizes = new QWidget;
        auto *row = new QHBoxLayout(sizes);
        row->setContentsMargins(0, 0, 0, 0);
        auto *group = new QButtonGroup(sizes);
        for (int scale : { 1, 2 }) {
            auto *choice = new QRadioButton(QStringLiteral("%1배").arg(scale));
            choice->setObjectName(QStringLiteral("scale%1").arg(scale));
            choice->setAccessibleName(QStringLiteral("창 크기 %1배").arg(scale));
            choice->setChecked(preferences::read(preferences::kScale) == scale);
            group->addButton(choice, scale);
            row->addWidget(choice);
        }
        row->addStretch(1);
        connect(group, &QButtonGroup::idClicked, this,
                [](int scale) { preferences::write(preferences::kScale, scale); });
        grid->addWidget(label, line, 0);
        grid->addWidget(sizes, line++, 1, 1, 2);
        auto *note = new QLabel(QStringLiteral("창 크기는 다음에 시작할 때부터 바뀝니다."));
        note->setTextFormat(Qt::PlainText);
        note->setObjectName(QStringLiteral("scaleNote"));
        grid->addWidget(note, line++, 0, 1, 3);
    }

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(grid);
    QPushButton *done = makeEntry(QStringLiteral("닫기"), body());
    column->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { close(); });
}
