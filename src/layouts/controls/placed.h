#pragma once

#include "layouts/layout.h"

#include <QRectF>

class QWidget;

namespace controls {

// Every visible control keeps its place in twips and derives its pixel geometry from it on each change, so a
// control moved in steps that are not whole pixels never drifts.
class Placed
{
public:
    // The control is placed again whenever the game's size changes.
    explicit Placed(QWidget *self);
    virtual ~Placed() = default;
    Placed(const Placed &) = delete;
    Placed &operator=(const Placed &) = delete;

    QRectF twips() const { return m_twips; }
    // Where the control was asked to be; twips() is where it is, which constrain() may have changed.
    QRectF askedTwips() const { return m_asked; }
    double left() const { return m_twips.x(); }
    double top() const { return m_twips.y(); }
    double twipsWidth() const { return m_twips.width(); }
    double twipsHeight() const { return m_twips.height(); }

    void setTwips(const QRectF &twips);
    void setLeft(double left) { setTwips(QRectF(left, top(), twipsWidth(), twipsHeight())); }
    void setTop(double top) { setTwips(QRectF(left(), top, twipsWidth(), twipsHeight())); }
    void setTwipsWidth(double width) { setTwips(QRectF(left(), top(), width, twipsHeight())); }
    void setTwipsHeight(double height) { setTwips(QRectF(left(), top(), twipsWidth(), height)); }
    void moveTo(double left, double top) { setTwips(QRectF(left, top, twipsWidth(), twipsHeight())); }

protected:
    // Lets a control adjust its rectangle (alignment to an edge, size following the text).
    virtual QRectF constrain(const QRectF &twips) const { return twips; }
    // Called after the pixel geometry changed, also while the control is hidden.
    virtual void placed() { }
    // Places the control again where it was asked to be (constrain() may answer otherwise now).
    void reapply();

private:
    QWidget *m_self;
    QRectF m_asked;
    QRectF m_twips;
};

} // namespace controls
