#pragma once

#include "layouts/controls/placed.h"

#include <QLineEdit>
#include <QString>

namespace controls {

// the box, underlined, until the next letter, a space or Enter commits it. The player takes the syllable on
// screen as typed: shownText() is what the game reads.
class TextBox : public QLineEdit, public Placed
{
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent);

    // The most characters the box shows, counted as the player sees them (a character made of several
    // code points, or of two UTF-16 units, counts once and is never cut in two), the syllable still being
    // composed included; 0 for no limit.
    void setMaxCharacters(int count);
    int maxCharacters() const { return m_maxCharacters; }

    // The text as the box shows it: the committed text with the syllable still being composed where it
    // stands. Reading it leaves the composition alone: the next letter still joins the syllable.
    QString shownText() const;
    // The syllable still being composed, empty when there is none.
    QString composition() const { return m_composition; }
    // Has the input method commit the syllable still being composed into the box. Some input methods hand
    // it in only a moment later, so read shownText(), which holds it either way.
    void commitComposition();

    // Puts the text's baseline this many twips below the box's top, in every font and at every size of the
    // game, to stand on the line of lettering drawn beside the box; by default the line is centred in the box.
    void setBaseline(double twips);

protected:
    void inputMethodEvent(QInputMethodEvent *event) override;
    void changeEvent(QEvent *event) override;
    void placed() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void enforceLimit();
    void placeText();

    int m_maxCharacters = 0;
    QString m_composition;
    int m_compositionAt = 0; // where in the text the composition stands
    double m_baseline = -1; // in twips below the top; below 0 for none
};

// The number of characters as the player sees them, and the first count of them.
int visibleLength(const QString &text);
QString leftVisible(const QString &text, int count);

} // namespace controls
