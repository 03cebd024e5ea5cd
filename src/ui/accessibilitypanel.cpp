#include "ui/accessibilitypanel.h"

#include "accessibility/announcer.h"
#include "aids/aids.h"
#include "app/game.h"
#include "i18n/language.h"
#include "save/preferences.h"
#include "ui/gamemenu.h"
#include "ui/gamestyle.h"
#include "ui/settingsform.h"
#include "voice/voice.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

QString words(const char *text)
{
    return QCoreApplication::translate("AccessibilityPanel", text);
}

// The section's rows, as tall as they are where there is room, scrolled where there is not.
class Rows : public QScrollArea
{
public:
    explicit Rows(QWidget *parent)
        : QScrollArea(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override
    {
        const QSize rows = widget() ? widget()->sizeHint() : QSize();
        return { rows.width() + verticalScrollBar()->sizeHint().width(), rows.height() };
    }
    QSize minimumSizeHint() const override { return { sizeHint().width(), look::px(40) }; }
};

} // namespace

QString AccessibilityPanel::change(const preferences::Setting &setting)
{
    if (&setting == &preferences::kHighContrast) {
        return preferences::read(preferences::kHighContrast) ? words(QT_TR_NOOP("고대비를 켰습니다."))
                                                             : words(QT_TR_NOOP("고대비를 껐습니다."));
    }
    if (&setting == &preferences::kScale)
        return words(QT_TR_NOOP("크기: %1%")).arg(std::lround(aids::scale() * 100));
    if (&setting == &preferences::kFont) {
        switch (preferences::read(preferences::kFont)) {
        case 1:
            return words(QT_TR_NOOP("글꼴: 읽기 쉬운 글꼴"));
        case 2:
            return words(QT_TR_NOOP("글꼴: OpenDyslexic"));
        default:
            return words(QT_TR_NOOP("글꼴: 게임 글꼴"));
        }
    }
    const auto onOff = [](const preferences::Setting &s, const char *on, const char *off) {
        return preferences::read(s) ? words(on) : words(off);
    };
    if (&setting == &preferences::kSelfVoicing) {
        // Off, or on and heard; on and silent says why.
        const QString why = voice::Voice::statusText(voice::Voice::instance().status());
        return why.isEmpty() ? onOff(setting, QT_TR_NOOP("음성 읽기를 켰습니다."), QT_TR_NOOP("음성 읽기를 껐습니다."))
                             : why;
    }
    if (&setting == &preferences::kCaptions)
        return onOff(setting, QT_TR_NOOP("소리 자막을 켰습니다."), QT_TR_NOOP("소리 자막을 껐습니다."));
    if (&setting == &preferences::kMono)
        return onOff(setting, QT_TR_NOOP("모노 오디오를 켰습니다."), QT_TR_NOOP("모노 오디오를 껐습니다."));
    if (&setting == &preferences::kAdvanceKeepsAuto) {
        return onOff(setting, QT_TR_NOOP("클릭해도 자동 진행이 계속됩니다."),
                     QT_TR_NOOP("클릭하면 자동 진행이 멈춥니다."));
    }
    return {};
}

AccessibilityPanel::AccessibilityPanel(QWidget *host)
    : Overlay(host, i18n::Words("AccessibilityPanel", QT_TRANSLATE_NOOP("AccessibilityPanel", "접근성")))
{
    setObjectName(QStringLiteral("accessibilityPanel"));
    auto *form = new SettingsForm(this, "AccessibilityPanel");
    using Choice = SettingsForm::Choice;

    // The game's size, from 100 % to the largest the screen has room for, in steps of 25 %.
    const int largest = int(std::lround(Game::largestSize() * 100));
    form->slider("size", QT_TR_NOOP("크기"), preferences::kScale, true, 25, largest)->setEnabled(largest > 100);
    form->check("highContrast", QT_TR_NOOP("고대비 (글자를 검은 바탕에 흰색으로)"), preferences::kHighContrast);
    QWidget *fonts
        = form->choices(QT_TR_NOOP("글꼴"), preferences::kFont,
                        { Choice { "fontGame", QT_TR_NOOP("게임 글꼴"), QT_TR_NOOP("글꼴: 게임 글꼴"), 0 },
                          { "fontPlain", QT_TR_NOOP("읽기 쉬운 글꼴"), QT_TR_NOOP("글꼴: 읽기 쉬운 글꼴"), 1 },
                          { "fontDyslexic", "OpenDyslexic", QT_TR_NOOP("글꼴: OpenDyslexic"), 2, true } });
    // OpenDyslexic has Latin letters only: it is offered in the English game.
    auto *dyslexic = fonts->findChild<QRadioButton *>(QStringLiteral("fontDyslexic"));
    i18n::follow(dyslexic, [dyslexic] { dyslexic->setVisible(i18n::currentLanguage() != i18n::Language::Korean); });
    QLabel *note = form->note(QT_TR_NOOP("그림에 그려진 글자(타이틀 화면의 메뉴, 만든이 카드)는 바뀌지 않습니다."));
    note->setObjectName(QStringLiteral("picturesNote"));
    // The panel is as wide as its other rows, and the note as long as its language makes it.
    note->setWordWrap(true);

    // Hearing and being read to.
    form->check("selfVoicing", QT_TR_NOOP("음성 읽기 (게임이 스스로 읽어 줍니다, V)"), preferences::kSelfVoicing);
    QLabel *why = form->note(nullptr);
    why->setObjectName(QStringLiteral("voiceNote"));
    why->setWordWrap(true);
    const auto showWhy = [why] {
        const QString text = voice::Voice::statusText(voice::Voice::instance().status());
        why->setText(text);
        why->setVisible(!text.isEmpty());
    };
    showWhy();
    connect(&voice::Voice::instance(), &voice::Voice::statusChanged, why, showWhy);
    i18n::follow(why, showWhy);
    form->slider("speechRate", QT_TR_NOOP("읽기 속도"), preferences::kSpeechRate, false, 10);
    form->slider("speechVolume", QT_TR_NOOP("읽기 음량"), preferences::kSpeechVolume, true);
    form->slider("speechDucking", QT_TR_NOOP("읽는 동안 음악 줄이기 (dB)"), preferences::kSpeechDucking, false, 3);
    form->check("captions", QT_TR_NOOP("소리 자막 (효과음과 음악이 바뀔 때 글로 보여 줍니다)"), preferences::kCaptions);
    form->check("mono", QT_TR_NOOP("모노 오디오 (두 귀에 같은 소리)"), preferences::kMono);
    form->check("advanceKeepsAuto", QT_TR_NOOP("자동 진행 중에 클릭해도 자동 진행 계속하기"),
                preferences::kAdvanceKeepsAuto);

    // The rows scroll where the window has no room for all of them (the spell window, or a large size), and
    // follow the keyboard.
    auto *rows = new QWidget;
    rows->setLayout(form->grid());
    auto *scroll = new Rows(body());
    scroll->setObjectName(QStringLiteral("rows"));
    scroll->setWidget(rows);
    // On the panel's own white (the scroll area would fill it with the window's grey); as wide as the panel has
    // room for, its notes wrapping, never scrolled sideways.
    rows->setAutoFillBackground(false);
    rows->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(qApp, &QApplication::focusChanged, scroll, [scroll, rows](QWidget *, QWidget *now) {
        if (now && rows->isAncestorOf(now))
            scroll->ensureWidgetVisible(now, 4, 4);
    });

    auto *column = new QVBoxLayout(body());
    look::space(column, { 0, 0, 0, 0 }, 8);
    column->addWidget(scroll, 1);
    QPushButton *done = makeEntry(QString(), body());
    i18n::follow(done, [done] { done->setText(words(QT_TR_NOOP("닫기"))); });
    column->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { close(); });

    // Each change, told where the player made it.
    connect(&preferences::changes(), &preferences::Changes::changed, this, [this](const preferences::Setting &changed) {
        if (!isOpen())
            return;
        if (const QString told = change(changed); !told.isEmpty()) {
            if (auto *announcer = window()->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
                announcer->announce(told);
        }
    });
}
