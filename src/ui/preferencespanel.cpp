#include "ui/preferencespanel.h"

#include "i18n/language.h"
#include "layouts/layouts.h"
#include "save/preferences.h"
#include "startup/windowscale.h"
#include "ui/gamemenu.h"
#include "ui/settingsform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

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
    auto *form = new SettingsForm(this, "PreferencesPanel");
    using Choice = SettingsForm::Choice;
    const auto words = [](const char *text) { return QCoreApplication::translate("PreferencesPanel", text); };

    form->slider("musicVolume", QT_TR_NOOP("배경음악 음량"), preferences::kMusicVolume, true);
    form->slider("effectsVolume", QT_TR_NOOP("효과음 음량"), preferences::kEffectsVolume, true);
    form->check("mute", QT_TR_NOOP("소리 끄기 (M)"), preferences::kMute);
    form->slider("autoSpeed", QT_TR_NOOP("자동진행 속도"), preferences::kAutoSpeed, false);
    form->check("skipUnseen", QT_TR_NOOP("읽지 않은 대사도 건너뛰기"), preferences::kSkipUnseen);
    // Each language is named in its own words, whatever the game shows now: the player finds their own.
    form->choices(
        QT_TR_NOOP("언어"), preferences::kLanguage,
        { Choice { "languageAutomatic", QT_TR_NOOP("자동"), QT_TR_NOOP("언어: 데스크톱을 따름"),
                   int(i18n::LanguageChoice::Automatic) },
          { "languageKorean", "한국어", QT_TR_NOOP("한국어"), int(i18n::LanguageChoice::Korean), true },
          { "languageEnglish", "English", QT_TR_NOOP("English"), int(i18n::LanguageChoice::English), true } });

    if (roomForDoubleSize(host)) {
        form->choices(QT_TR_NOOP("창 크기"), preferences::kScale,
                      { Choice { "scale1", QT_TR_NOOP("1배"), QT_TR_NOOP("창 크기 1배"), 1 },
                        { "scale2", QT_TR_NOOP("2배"), QT_TR_NOOP("창 크기 2배"), 2 } });
        form->note(QT_TR_NOOP("창 크기는 다음에 시작할 때부터 바뀝니다."))->setObjectName(QStringLiteral("scaleNote"));
    }

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(form->grid());
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    QPushButton *accessibility = makeEntry(QString(), body());
    accessibility->setObjectName(QStringLiteral("accessibility"));
    i18n::follow(accessibility, [accessibility, words] { accessibility->setText(words(QT_TR_NOOP("접근성"))); });
    connect(accessibility, &QPushButton::clicked, this, &PreferencesPanel::accessibilityChosen);
    QPushButton *done = makeEntry(QString(), body());
    i18n::follow(done, [done, words] { done->setText(words(QT_TR_NOOP("닫기"))); });
    buttons->addStretch(1);
    buttons->addWidget(accessibility);
    buttons->addWidget(done);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(done, &QPushButton::clicked, this, [this] { close(); });
}
