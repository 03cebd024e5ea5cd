#pragma once

#include "i18n/words.h"
#include "layouts/controls/placed.h"
#include "layouts/layout.h"

#include <QLabel>

namespace controls {

// A label: always plain text, transparent, never focused. Its text is kept exactly as the game wrote it,
// line breaks included; a carriage return and line feed starts a new line on screen.
//
// Its text is never cut off by another font than the game's: a label that wraps grows downward when its text
// needs more room than its place in the font the reading aids chose, and is back to its place when the text
// fits. With high contrast, a label with text is white (a grey one light grey) on a black plate.
class Label : public QLabel, public Placed
{
    Q_OBJECT
public:
    Label(QWidget *parent, bool autoSize, layouts::TextAlign align);

    // Shadows QLabel's pair: the game reads back what it wrote, "\r\n" and all.
    void setText(const QString &text);
    QString text() const { return m_text; }
    // Shows the words in the player's language, and again in the new one whenever it changes, until the
    // next setText() or setWords().
    void setWords(const i18n::Words &words);
    // The words shown; a text set with setText() comes back as plain words.
    i18n::Words words() const;

    // The colour the game gives the text; foreColour() is that colour, whatever high contrast shows.
    void setForeColour(const QColor &colour);
    QColor foreColour() const { return m_fore; }
    // Text the game keeps on screen without the player reading it (in the colour of what lies behind it, or
    // under something else): high contrast leaves it as it is.
    void setUnread(bool unread);
    bool isUnread() const { return m_unread; }
    bool isAutoSize() const { return m_autoSize; }

protected:
    QRectF constrain(const QRectF &twips) const override;
    void changeEvent(QEvent *event) override;

private:
    void show(const QString &text);
    void applyColours();

    QString m_text;
    i18n::Words m_words;
    bool m_autoSize;
    QColor m_fore;
    bool m_unread = false;
};

} // namespace controls
