#include "ui/accessibilitypanel.h"

#include "accessibility/announcer.h"
#include "aids/size.h"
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

QString AccessibilityPanel::selfVoicingTold()
{
    // Off, or on and heard; on and silent says why.
    const QString why = voice::Voice::statusText(voice::Voice::instance().status());
    return why.isEmpty() ? preferences::told(preferences::kSelfVoicing) : why;
}

AccessibilityPanel::AccessibilityPanel(QWidget *host)
    : Overlay(host, i18n::Words("AccessibilityPanel", QT_TRANSLATE_NOOP("AccessibilityPanel", "접근성")))
{
    setObjectName(QStringLiteral("accessibilityPanel"));
    auto *form = new SettingsForm(this, "AccessibilityPanel");
    // Each change, told where the player made it.
    form->tellChanges([this](const QString &told) {
        if (!isOpen())
            return;
        if (auto *announcer = window()->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
            announcer->announce(told);
    });
    using Choice = SettingsForm::Choice;

    // The game's size, from 100 % to the largest the screen has room for, a step at a time; told as shown.
    aids::Size &size = aids::size();
    const int largest = int(std::lround(size.largest() * 100));
    form->slider("size", preferences::kScale,
                 { .percent = true,
                   .step = aids::Size::kStep,
                   .highest = largest,
                   .store = [&size](int percent) { size.choose(percent); },
                   .told = [&size] { return size.told(); } })
        ->setEnabled(largest > 100);
    form->check("highContrast", preferences::kHighContrast);
    QWidget *fonts = form->choices(preferences::kFont,
                                   { Choice { "fontGame", QT_TR_NOOP("게임 글꼴"), nullptr, 0 },
                                     { "fontPlain", QT_TR_NOOP("읽기 쉬운 글꼴"), nullptr, 1 },
                                     { "fontDyslexic", "OpenDyslexic", nullptr, 2, true } });
    // OpenDyslexic has Latin letters only: it is offered in the English game.
    auto *dyslexic = fonts->findChild<QRadioButton *>(QStringLiteral("fontDyslexic"));
    i18n::follow(dyslexic, [dyslexic] { dyslexic->setVisible(i18n::currentLanguage() != i18n::Language::Korean); });
    QLabel *note = form->note(QT_TR_NOOP("그림에 그려진 글자(타이틀 화면의 메뉴, 만든이 카드)는 바뀌지 않습니다."));
    note->setObjectName(QStringLiteral("picturesNote"));
    // The panel is as wide as its other rows, and the note as long as its language makes it.
    note->setWordWrap(true);

    // Hearing and being read to.
    form->check("selfVoicing", preferences::kSelfVoicing, &AccessibilityPanel::selfVoicingTold);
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
    form->slider("speechRate", preferences::kSpeechRate, { .step = 10 });
    form->slider("speechVolume", preferences::kSpeechVolume, { .percent = true });
    form->slider("speechDucking", preferences::kSpeechDucking, { .step = 3 });
    form->check("captions", preferences::kCaptions);
    form->check("mono", preferences::kMono);
    form->check("advanceKeepsAuto", preferences::kAdvanceKeepsAuto);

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
}
