#pragma once

#include <QColor>
#include <QMargins>
#include <QPalette>
#include <QProxyStyle>

class QBoxLayout;
class QGridLayout;
class QLayout;
class QPainter;

// The game's own look for its panels (the menu, the preferences, the accessibility section, the help and the
// history): a white card with the ink and night blue of the new-game art, controls drawn to match and one
// keyboard mark for all of them, whatever the desktop's theme is. Everything else (the spell window, the
// message box) keeps the desktop's look. Every length, in the panels and out of them, is the one drawn at the
// game's size now: 2× is twice the indicator, the handle, the margin and the mark, drawn again, not enlarged.
//
// One style for the whole application, over the desktop's own (install()); a control is a panel's when an
// Overlay holds it.
class GameStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Makes it the application's style, once; the windows' panels call it before any of them is shown.
    static void install();

    // Whether the widget is, or lies in, one of the game's panels.
    static bool inPanel(const QWidget *widget);
    // The room round each control of a panel where its keyboard mark is drawn.
    static int markRoom();

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option, const QPoint &at,
                                     const QWidget *widget) const override;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

private:
    explicit GameStyle(QStyle *desktops);
};

namespace look {

// The panels' colours: the new-game card's, or black on white with high contrast.
struct Ink
{
    QColor card; // the card and the inside of its controls
    QColor frame; // the card's edge
    QColor title;
    QColor text;
    QColor dim; // what cannot be used now
    QColor rule; // under the title
    QColor edge; // the controls' edges
    QColor accent; // what is chosen: a ticked box, a slider's part up to its handle
    QColor track;
    QColor hover;
    QColor pressed;
    QColor mark; // the keyboard's
    int markWidth; // at 1×
};
Ink ink();
// The palette of a panel's texts and controls.
QPalette palette();
// The card itself, with a rule under its title at ruleAt (none when it is not inside the card).
void paintCard(QPainter &p, const QRect &card, int ruleAt);

// A length of the panels' design (their 1× pixels) at the game's size now.
int px(double designed);

// The layout's margins and spacing, designed at 1×, at the game's size now and again whenever it changes.
void space(QLayout *layout, QMargins margins, int spacing);
void space(QGridLayout *grid, QMargins margins, int horizontal, int vertical);

} // namespace look
