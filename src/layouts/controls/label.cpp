/*
 * Shows plain game text, keeping the string as written beside the form put on screen. Both text
 * setters go through show(), which hands the converted text to QLabel, has Placed fit the
 * rectangle through constrain(), and then sets the colours. A language change takes the same path
 * again, a font change only the fitting. The fitting and the colours read QLabel::text(), not
 * m_text.
 */
#include "layouts/controls/label.h"

#include "aids/aids.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

namespace controls {

Label::Label(QWidget *parent, bool autoSize, layouts::TextAlign align)
    : QLabel(parent)
    , Placed(this)
    , m_autoSize(autoSize)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
    setWordWrap(!autoSize);
    setAlignment(Qt::AlignTop | (align == layouts::TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    // Read before applyColours() writes to the same palette role, which may later hold a
    // high-contrast colour instead of the game's.
    m_fore = palette().color(QPalette::WindowText);
    aids::follow(this, [this] { applyColours(); });
}

void Label::setText(const QString &text)
{
    // Otherwise the next language change would put the old words back over this text.
    m_words = {};
    show(text);
}

void Label::setWords(const i18n::Words &words)
{
    m_words = words;
    show(words.shown());
}

i18n::Words Label::words() const
{
    return m_words.isEmpty() && !m_text.isEmpty() ? i18n::Words::plain(m_text) : m_words;
}

void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && !m_words.isEmpty())
        show(m_words.shown());
    else if (event->type() == QEvent::FontChange)
        reapply();
}

void Label::show(const QString &text)
{
    m_text = text;
    QString shown = i18n::withLineFeeds(text);
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Must come before the two calls below: constrain() measures this text, and applyColours()
    // gives an empty one no plate.
    QLabel::setText(shown);
    reapply();
    applyColours();
}

void Label::setForeColour(const QColor &colour)
{
    m_fore = colour;
    applyColours();
}

void Label::setUnread(bool unread)
{
    m_unread = unread;
    applyColours();
}

void Label::applyColours()
{
    const bool plate = aids::highContrast() && !m_unread && !QLabel::text().isEmpty();
    QPalette p = palette();
    QColor shown = m_fore;
    if (plate) {
        // Equal channels strictly between 0 and 255 count as grey: 128, 128, 128 is dimmed, while
        // black, white and tinted colours get kText.
        const bool grey = m_fore.red() == m_fore.green() && m_fore.green() == m_fore.blue() && m_fore.red() > 0
            && m_fore.red() < 255;
        shown = grey ? aids::kDimText : aids::kText;
        p.setColor(QPalette::Window, aids::kPlate);
    }
    p.setColor(QPalette::WindowText, shown);
    setPalette(p);
    // The palette keeps the plate colour after high contrast ends; with filling off it is not
    // painted.
    setAutoFillBackground(plate);
}

QRectF Label::constrain(const QRectF &twips) const
{
    if (!m_autoSize) {
        // In another font than the game's, or at another size than the designed one (where a line's height is
        // rounded to another pixel), as high as the wrapped text needs, if that is more than its place.
        if (QLabel::text().isEmpty() || (aids::gameFont() && aids::scale() == 1.0))
            return twips;
        // At scale 1 in another font, 40 pixels needed become 600 twips, so a place 450 high grows
        // to 600.
        const int needed = heightForWidth(layouts::toPixels(twips.width()));
        if (layouts::toTwips(needed) > twips.height())
            return QRectF(twips.x(), twips.y(), twips.width(), layouts::toTwips(needed));
        return twips;
    }
    // As wide as the longest line and as high as all lines, from the fixed top-left corner.
    const QFontMetrics fm(font());
    // Splitting at line feeds is enough, as auto-sized labels do not wrap. Empty text still gives
    // one empty line: width 0, height of one line.
    const QStringList lines = QLabel::text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const int height = fm.height() * int(lines.size());
    return QRectF(twips.x(), twips.y(), layouts::toTwips(width), layouts::toTwips(height));
}

} // namespace controls
