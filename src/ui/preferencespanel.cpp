/*
 * Fills the preferences panel when it is constructed: a SettingsForm makes the rows, and two
 * buttons go below them. Each row reads its setting from the store and writes changes back itself,
 * so the panel holds no values and closing it has nothing to save. The accessibility button only
 * emits a signal; whoever made the panel connects it.
 */
#include "ui/preferencespanel.h"

#include "i18n/language.h"
#include "save/preferences.h"
#include "ui/gamemenu.h"
#include "ui/gamestyle.h"
#include "ui/settingsform.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PreferencesPanel::PreferencesPanel(QWidget *host)
    : Overlay(host, i18n::Words("PreferencesPanel", QT_TRANSLATE_NOOP("PreferencesPanel", "환경설정")))
{
    setObjectName(QStringLiteral("preferencesPanel"));
    // Owned by the panel, as its rows' connections must last as long as the controls. The context
    // given here has to match the one words() uses below, or the texts are not found in the
    // translations.
    auto *form = new SettingsForm(this, "PreferencesPanel");
    using Choice = SettingsForm::Choice;
    const auto words = [](const char *text) { return QCoreApplication::translate("PreferencesPanel", text); };

    // The percent sign is only in the shown text: a stored 70 reads "70%".
    form->slider("musicVolume", preferences::kMusicVolume, { .percent = true });
    form->slider("effectsVolume", preferences::kEffectsVolume, { .percent = true });
    form->check("mute", preferences::kMute);
    form->slider("autoSpeed", preferences::kAutoSpeed, {});
    form->check("skipUnseen", preferences::kSkipUnseen);
    // Each language is named in its own words, whatever the game shows now: the player finds their own.
    form->choices(
        preferences::kLanguage,
        { Choice { "languageAutomatic", QT_TR_NOOP("자동"), QT_TR_NOOP("언어: 데스크톱을 따름"),
                   int(i18n::LanguageChoice::Automatic) },
          { "languageKorean", "한국어", QT_TR_NOOP("한국어"), int(i18n::LanguageChoice::Korean), true },
          { "languageEnglish", "English", QT_TR_NOOP("English"), int(i18n::LanguageChoice::English), true } });

    auto *column = new QVBoxLayout(body());
    look::space(column, { 0, 0, 0, 0 }, 8);
    // The form's controls are made without a parent; joining the layout of body() gives them one.
    column->addLayout(form->grid());
    auto *buttons = new QHBoxLayout;
    look::space(buttons, { 0, 0, 0, 0 }, 6);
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
    // Closing only hides the panel, so it can be opened again with its rows still following the
    // store.
    connect(done, &QPushButton::clicked, this, [this] { close(); });
}
