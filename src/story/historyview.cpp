/*
 * Shows past story steps in a scrolling list over a window, and closes it when the reader goes on
 * down past the end. openWith() keeps the entries and fill() builds their widgets from them, so
 * that a change of language can build them again. Until the first key or wheel turn, m_toBottom
 * holds the list at its end while its size settles. eventFilter() sees keys on the scroll area and
 * the wheel on its viewport, before either scrolls.
 */
#include "story/historyview.h"

#include "aids/aids.h"
#include "keys/keys.h"
#include "story/dialogue.h"
#include "ui/gamestyle.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace story {
namespace {
// Room the panel leaves around the list inside the window, at 1×: its frame, margins and title line.
constexpr int kSideRoom = 48;
constexpr int kTopRoom = 84;

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // a speaker tag may hold the player's ID
    label->setText(text);
    label->setWordWrap(true);
    return label;
}

} // namespace

HistoryView::HistoryView(QWidget *host)
    : Overlay(host, i18n::Words("HistoryView", QT_TRANSLATE_NOOP("HistoryView", "대사록")))
    , m_scroll(new QScrollArea(body()))
    , m_list(new QWidget)
    , m_column(new QVBoxLayout(m_list))
{
    setObjectName(QStringLiteral("history"));
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    m_scroll->setObjectName(QStringLiteral("historyList"));
    // Framed by the room of the keyboard's mark: the keys scroll it.
    m_scroll->setFrameShape(QFrame::StyledPanel);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // As much of the window as the panel leaves, at the game's size now and again at another.
    aids::follow(m_scroll, [this, host] {
        // At 1×, a host of 640 by 480 leaves the list 592 by 396.
        m_scroll->setFixedSize(host->width() - look::px(kSideRoom), host->height() - look::px(kTopRoom));
    });
    // The scroll area takes ownership of the list, which was made without a parent.
    m_scroll->setWidget(m_list);
    m_scroll->setFocusPolicy(Qt::StrongFocus);
    m_list->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    look::space(m_column, { 2, 2, 8, 2 }, 8);
    m_scroll->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    // The range can still change after openWith() has scrolled, as wrapped text gets its height;
    // the bar then follows to the new end.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int maximum) {
        if (m_toBottom)
            m_scroll->verticalScrollBar()->setValue(maximum);
    });
    // In another language the same entries, in its words, where the reader left them.
    i18n::follow(this, [this] {
        // A closed list is not rebuilt, since openWith() fills it afresh.
        m_scroll->setAccessibleName(title());
        if (isOpen())
            fill();
    });
}

void HistoryView::openWith(const QList<Said> &entries)
{
    m_entries = entries;
    fill();
    // Set before open(), so that range changes during the opening already keep to the bottom.
    m_toBottom = true;
    open();
    // Gives the list its size now, so that the maximum read next counts the new entries.
    m_list->adjustSize();
    m_scroll->verticalScrollBar()->setValue(m_scroll->verticalScrollBar()->maximum());
}

void HistoryView::fill()
{
    // takeAt() hands the item over, so both it and its widget are deleted here. The stretch at the
    // end has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Bold, in the panel's font whatever it is.
    QFont bold;
    bold.setBold(true);
    for (const Said &said : std::as_const(m_entries)) {
        QString speakerText = said.speaker.shown();
        const QString linesText = i18n::withLineFeeds(said.lines.shown());
        auto *entry = new QWidget(m_list);
        entry->setObjectName(QStringLiteral("entry"));
        const QString captionsText = Dialogue::captionText(said.captions);
        // Read out as one entry, the speaker first, the captions last.
        entry->setAccessibleName(speakerText + QLatin1Char('\n') + linesText
                                 + (captionsText.isEmpty() ? QString() : QLatin1Char('\n') + captionsText));
        auto *rows = new QVBoxLayout(entry);
        look::space(rows, { 0, 0, 0, 0 }, 2);
        QLabel *speaker = plainLabel(speakerText, entry);
        speaker->setFont(bold);
        rows->addWidget(speaker);
        rows->addWidget(plainLabel(linesText, entry));
        if (!captionsText.isEmpty()) {
            QLabel *captions = plainLabel(captionsText, entry);
            captions->setObjectName(QStringLiteral("captions"));
            QFont italic;
            italic.setItalic(true);
            captions->setFont(italic);
            rows->addWidget(captions);
        }
        m_column->addWidget(entry);
    }
    m_column->addStretch(); // a short history keeps to the top
}

QStringList HistoryView::entries() const
{
    QStringList shown;
    // The texts are read back from the labels, which fill() creates in the order speaker, lines,
    // captions.
    for (const QWidget *entry : m_list->findChildren<QWidget *>(QStringLiteral("entry"))) {
        const QList<QLabel *> labels = entry->findChildren<QLabel *>();
        QStringList texts;
        for (const QLabel *label : labels)
            texts << label->text();
        if (labels.size() >= 2)
            shown << texts.join(QLatin1Char('\n'));
    }
    return shown;
}

bool HistoryView::isAtBottom() const
{
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // A history too short to scroll has value and maximum both 0 and counts as at the bottom, so
    // the first move down closes it.
    return bar->value() >= bar->maximum();
}

bool HistoryView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scroll && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        m_toBottom = false;
        // The position is tested before the key scrolls. At 380 of 400, PageDown goes to 400, and
        // the next one closes.
        if (keys::actionFor(key, keys::Place::History) == keys::Action::CloseAtBottom && isAtBottom()) {
            close();
            return true;
        }
    }
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        m_toBottom = false;
        // A negative angle is a turn towards the user, which scrolls down.
        const bool down = static_cast<QWheelEvent *>(event)->angleDelta().y() < 0;
        if (down && keys::actionFor(keys::Gesture::WheelDown, keys::Place::History) == keys::Action::CloseAtBottom
            && isAtBottom()) {
            close();
            return true;
        }
    }
    // Events that did not close the list go on from here, so keys and wheel still scroll it.
    return Overlay::eventFilter(watched, event);
}

} // namespace story
