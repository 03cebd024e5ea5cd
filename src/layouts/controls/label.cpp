#include "layouts/controls/label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

namespace controls {

using layouts::kTwipsPerPixel;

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
}

void Label::setText(const QString &text)
{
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
    if (event->type() == QEvent::LanguageChange && !m_words.isEmpty()) {
        show(m_words.shown());
    }
}

void Label::show(const QString &text)
{
    m_text = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QLabel::setText(shown);
    if (m_autoSize)
        reapply();
}

void Label::setForeColour(const QColor &colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

QColor Label::foreColour() const
{
    return palette().color(QPalette::WindowText);
}

QRectF Label::constrain(const QRectF &twips) const
{
    if (!m_autoSize)
        return twips;
    // As wide as the longest line and as high as all lines, from the fixed top-left corner.
    const QFontMetrics fm(font());
    const QStringList lines = QLabel::text().split(QLatin1Char('\n'));
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const int height = fm.height() * int(lines.size());
    return QRectF(twips.x(), twips.y(), width * kTwipsPerPixel, height * kTwipsPerPixel);
}

} // namespace controls
