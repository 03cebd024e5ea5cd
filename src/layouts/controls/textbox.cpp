#include "layouts/controls/textbox.h"

#include "keys/keys.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace controls {

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
    , Placed(this)
{
    connect(this, &QLineEdit::textChanged, this, &TextBox::enforceLimit);
}

void TextBox::setMaxCharacters(int count)
{
    m_maxCharacters = count;
    enforceLimit();
}

QString TextBox::shownText() const
{
    if (m_composition.isEmpty())
        return text();
    return text().insert(std::clamp(m_compositionAt, 0, int(text().size())), m_composition);
}

void TextBox::commitComposition()
{
    if (m_composition.isEmpty())
        return;
    // Not QInputMethod::commit(): IBus hands the syllable in itself and then has the engine commit it once
    // more, so it would stand twice in the box. A reset commits it once with IBus and with fcitx 5 alike.
    QGuiApplication::inputMethod()->reset();
}

void TextBox::setBaseline(double twips)
{
    m_baseline = twips;
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    placeText();
}

void TextBox::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeText();
}

void TextBox::placed()
{
    placeText();
}

void TextBox::placeText()
{
    if (m_baseline < 0)
        return;
    const QFontMetrics fm(font());
    // Rounded as the pictures around the box are placed, so that the row is the drawn line's at every size; but
    // never so high that the font's tallest letters, accented capitals, lose their tops.
    const int row = std::max(layouts::toPixels(top() + m_baseline) - layouts::toPixels(top()),
                             -fm.tightBoundingRect(QStringLiteral("ÅÉ")).top());
    // A top-aligned line starts one pixel (the line edit's own margin) below the top margin, and its baseline
    // lies the font's ascent below that; for a font taller than the box the margin is negative.
    setTextMargins(0, row - 1 - fm.ascent(), 0, 0);
}

void TextBox::keyPressEvent(QKeyEvent *event)
{
    // The keys of every window that a text box does not type go on to the window, also where Qt's box would
    // type them (Ctrl with the keypad's + types "+").
    if (keys::goesToWindow(event, keys::placeOf(this), true)) {
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextBox::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    m_composition = event->preeditString();
    m_compositionAt = cursorPosition();
    if (m_composition.isEmpty() || m_maxCharacters <= 0 || visibleLength(shownText()) <= m_maxCharacters)
        return;
    // A full box takes no new syllable, as it takes no sixth letter: the composition is taken off the screen
    // and the input method told to forget it; should it commit the syllable instead, the limit cuts it.
    m_composition.clear();
    QInputMethodEvent withdrawn;
    QLineEdit::inputMethodEvent(&withdrawn);
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void TextBox::enforceLimit()
{
    if (m_maxCharacters <= 0 || visibleLength(text()) <= m_maxCharacters)
        return;
    // Typing or pasting past the limit keeps what fits, as whole characters.
    const int cursor = std::min(cursorPosition(), int(leftVisible(text(), m_maxCharacters).size()));
    setText(leftVisible(text(), m_maxCharacters));
    setCursorPosition(cursor);
}

int visibleLength(const QString &text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString leftVisible(const QString &text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            break;
        end = next;
    }
    return text.left(end);
}

} // namespace controls
