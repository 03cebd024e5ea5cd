#include "story/storywindow.h"

#include "aids/aids.h"
#include "i18n/words.h"
#include "keys/keys.h"
#include "layouts/controls/column.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/picturebox.h"
#include "story/reader.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <cmath>
#include <utility>

namespace story {

namespace {
// The rows of the item card's picture inside its white, below the name's first line and above the description's
// last: every one of them alike, so the white grows with them and its rounded foot keeps its shape.
constexpr int kCardGrowsFrom = 40;
constexpr int kCardGrowsTo = 130;
} // namespace

StoryWindow::StoryWindow(Game &game, const layouts::Window &layout, const Story &story)
    : GameWindow(game, layout)
    , m_panel(control<QWidget>(story.panel))
    , m_speaker(control<controls::Label>(story.speaker))
    , m_lines(control<controls::Label>(story.lines))
    , m_dialogue(new Dialogue(
          *this, { control<controls::Image>(story.area), m_speaker, m_lines, control<controls::Label>(story.counter) },
          story.script))
    , m_reader(new Reader(*this, story.seen))
    , m_counterMoves(story.counterMoves)
{
    // With high contrast the panel is black, its frame white: the speaker and the lines on their plates
    // make one black panel.
    aids::follow(m_panel, [panel = m_panel, designed = m_panel->palette()] {
        QPalette colours = designed;
        if (aids::highContrast()) {
            colours.setColor(QPalette::Window, aids::kPlate);
            colours.setColor(QPalette::WindowText, aids::kText);
        }
        panel->setPalette(colours);
    });
    controls::Image *area = m_dialogue->area();
    // In a font that needs more room than the game's, the panel grows upward, its bottom where it was.
    new controls::Column(m_panel, { m_speaker, m_lines }, { area }, controls::Column::Grow::Up);
    i18n::follow(area, [area, hint = story.keys, named = story.keysNamed] {
        QString text = QCoreApplication::translate("StoryWindow", hint);
        for (const QKeyCombination key : named)
            text = text.arg(keys::name(key.key(), key.keyboardModifiers()));
        area->setAccessibleDescription(text);
    });
    on(area, &controls::Image::pressed, [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF) {
        if (isLeaving())
            return;
        if (button == Qt::RightButton)
            rightPressed();
        if (button != Qt::LeftButton)
            return;
        // The player's advance while the story goes on by itself ends that, and is all it does (unless the
        // player keeps auto-forward on through it); its click does nothing either.
        m_advanceEndedAuto = m_reader->endAutoForwardByAdvance();
        if (!m_advanceEndedAuto && m_counterMoves == Dialogue::Counter::AdvancedAtPress)
            m_dialogue->advance();
    });
    // The captions of a step show with its lines, above them, and go when the next step starts; they wait
    // with the dialogue panel while it is away.
    connect(m_dialogue, &Dialogue::captionsTold, this, &StoryWindow::showCaptions);
    connect(m_dialogue, &Dialogue::stepStarting, this, [this] { showCaptions({}); });
    connect(m_reader, &Reader::panelHiddenChanged, this, [this] { showCaptions(m_captions); });
    on(area, &controls::Image::clicked, [this] {
        if (std::exchange(m_advanceEndedAuto, false))
            return;
        step(StartedBy::Click);
    });
}

void StoryWindow::showCaptions(const i18n::Words &captions)
{
    m_captions = captions;
    if (!m_captionLine) {
        if (captions.isEmpty())
            return;
        m_captionLine = new QLabel(this);
        m_captionLine->setObjectName(QStringLiteral("captions"));
        m_captionLine->setTextFormat(Qt::PlainText);
        m_captionLine->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_captionLine->setMargin(3);
        m_captionLine->setAutoFillBackground(true);
        // White on black over any picture, as captions are.
        QPalette colours = m_captionLine->palette();
        colours.setColor(QPalette::Window, aids::kPlate);
        colours.setColor(QPalette::WindowText, aids::kText);
        m_captionLine->setPalette(colours);
        i18n::follow(m_captionLine, [this] {
            m_captionLine->setText(Dialogue::captionText(m_captions));
            placeCaptions();
        });
        // Once the panel has its new place and size.
        aids::onChange(m_captionLine, [this] { QTimer::singleShot(0, m_captionLine, [this] { placeCaptions(); }); });
    }
    m_captionLine->setText(Dialogue::captionText(captions));
    m_captionLine->setVisible(!captions.isEmpty() && m_panel->isVisible() && !m_reader->isPanelHidden());
    placeCaptions();
}

void StoryWindow::placeCaptions()
{
    if (!m_captionLine)
        return;
    // In the window's font as the aids set it, at the left of the dialogue panel's top edge, just above it: where
    // the player reads, never over the lines (nor over the item card at the right).
    QFont font = m_speaker->font();
    font.setBold(false);
    m_captionLine->setFont(font);
    m_captionLine->adjustSize();
    const QRect panel = m_panel->geometry();
    const int gap = std::max(2, int(std::lround(3 * aids::scale())));
    m_captionLine->move(panel.left() + gap, std::max(0, panel.top() - m_captionLine->height() - gap));
    m_captionLine->raise();
}

void StoryWindow::step(StartedBy by)
{
    handle([this, by] {
        if (isLeaving())
            return;
        if (by == StartedBy::Reader && m_counterMoves == Dialogue::Counter::AdvancedAtPress)
            m_dialogue->advance();
        m_dialogue->clickCycle(m_counterMoves);
        if (m_dialogue->counter() == m_dialogue->lastStep())
            storyEnded();
    });
}

void StoryWindow::keepItemCardWhole(const char *card, QList<controls::Label *> labels, QList<QWidget *> covering)
{
    auto *box = control<controls::PictureBox>(card);
    box->setStretchedRows(kCardGrowsFrom, kCardGrowsTo);
    new controls::Column(box, std::move(labels), std::move(covering), controls::Column::Grow::Down);
}

} // namespace story
