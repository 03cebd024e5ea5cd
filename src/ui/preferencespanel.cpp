#include "ui/preferencespanel.h"

#include "i18n/language.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "startup/windowscale.h"
#include "ui/gamemenu.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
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
    const QSize largest = layouts::largestWindow();
    // The frame and caption take a little more than the client area.
    return room.width() >= 2 * largest.width() + 16 && room.height() >= 2 * largest.height() + 64;
}

PreferencesPanel::PreferencesPanel(QWidget *host)
    : Overlay(host, i18n::Words("PreferencesPanel", QT_TRANSLATE_NOOP("PreferencesPanel", "환경설정")))
{
    setObjectName(QStringLiteral("preferencesPanel"));
    setStyleSheet(kControlStyle);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    int line = 0;
    // The panel's words, in the player's language and again in the new one when it changes.
    const auto words = [](const char *text) { return QCoreApplication::translate("PreferencesPanel", text); };
    const auto plainLabel = [&](const char *text) {
        auto *label = new QLabel;
        label->setTextFormat(Qt::PlainText);
        i18n::follow(label, [label, words, text] { label->setText(words(text)); });
        return label;
    };

    const auto slider = [&](const char *name, const char *text, const preferences::Setting &setting, bool percent) {
        QLabel *label = plainLabel(text);
        auto *s = new QSlider(Qt::Horizontal);
        s->setObjectName(QLatin1String(name));
        s->setRange(setting.lowest, setting.highest);
        s->setSingleStep(5);
        s->setPageStep(10);
        s->setValue(preferences::read(setting));
        i18n::follow(s, [s, words, text] { s->setAccessibleName(words(text)); });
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
    const auto check = [&](const char *name, const char *text, const preferences::Setting &setting) {
        auto *box = new QCheckBox;
        box->setObjectName(QLatin1String(name));
        i18n::follow(box, [box, words, text] { box->setText(words(text)); });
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
    // One choice of several, each a radio button: the store's value is the button's id.
    struct Choice
    {
        const char *name;
        const char *text; // as shown
        const char *spoken; // its name for screen readers
        int value;
        bool ownWords = false; // the text is shown as written, in every language
    };
    const auto choices
        = [&](const char *text, const preferences::Setting &setting, std::initializer_list<Choice> list) {
              QLabel *label = plainLabel(text);
              auto *row = new QWidget;
              auto *buttons = new QHBoxLayout(row);
              buttons->setContentsMargins(0, 0, 0, 0);
              auto *group = new QButtonGroup(row);
              for (const Choice &c : list) {
                  auto *choice = new QRadioButton;
                  choice->setObjectName(QLatin1String(c.name));
                  i18n::follow(choice, [choice, words, c] {
                      choice->setText(c.ownWords ? QString::fromUtf8(c.text) : words(c.text));
                      choice->setAccessibleName(words(c.spoken));
                  });
                  choice->setChecked(preferences::read(setting) == c.value);
                  group->addButton(choice, c.value);
                  buttons->addWidget(choice);
              }
              buttons->addStretch(1);
              connect(group, &QButtonGroup::idClicked, this,
                      [stored = &setting](int value) { preferences::write(*stored, value); });
              label->setBuddy(group->buttons().constFirst());
              grid->addWidget(label, line, 0);
              grid->addWidget(row, line++, 1, 1, 2);
          };

    slider("musicVolume", QT_TR_NOOP("배경음악 음량"), preferences::kMusicVolume, true);
    slider("effectsVolume", QT_TR_NOOP("효과음 음량"), preferences::kEffectsVolume, true);
    check("mute", QT_TR_NOOP("소리 끄기 (M)"), preferences::kMute);
    slider("autoSpeed", QT_TR_NOOP("자동진행 속도"), preferences::kAutoSpeed, false);
    check("skipUnseen", QT_TR_NOOP("읽지 않은 대사도 건너뛰기"), preferences::kSkipUnseen);
    // Each language is named in its own words, whatever the game shows now: the player finds their own.
    choices(QT_TR_NOOP("언어"), preferences::kLanguage,
            { { "languageAutomatic", QT_TR_NOOP("자동"), QT_TR_NOOP("언어: 데스크톱을 따름"),
                int(i18n::LanguageChoice::Automatic) },
              { "languageKorean", "한국어", QT_TR_NOOP("한국어"), int(i18n::LanguageChoice::Korean), true },
              { "languageEnglish", "English", QT_TR_NOOP("English"), int(i18n::LanguageChoice::English), true } });

    if (roomForDoubleSize(host)) {
        choices(QT_TR_NOOP("창 크기"), preferences::kScale,
                { { "scale1", QT_TR_NOOP("1배"), QT_TR_NOOP("창 크기 1배"), 1 },
                  { "scale2", QT_TR_NOOP("2배"), QT_TR_NOOP("창 크기 2배"), 2 } });
        QLabel *note = plainLabel(QT_TR_NOOP("창 크기는 다음에 시작할 때부터 바뀝니다."));
        note->setObjectName(QStringLiteral("scaleNote"));
        grid->addWidget(note, line++, 0, 1, 3);
    }

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(grid);
    QPushButton *done = makeEntry(QString(), body());
    i18n::follow(done, [done, words] { done->setText(words(QT_TR_NOOP("닫기"))); });
    column->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { close(); });
}
