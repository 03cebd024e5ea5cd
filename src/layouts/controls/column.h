#pragma once

#include <QList>
#include <QObject>
#include <QRectF>

namespace controls {

class Label;
class Placed;

// A column of labels in a container, kept whole in a font that needs more room than the game's: each label
// goes down by as much as the labels above it grew, the container grows by all of it, and the controls that
// cover the container (its click area) grow with it. A container that grows upward keeps its bottom where it
// is; one that grows downward keeps its top (so a container the player has dragged stays where it was put).
// In the game's font nothing grows, and everything keeps its place.
class Column : public QObject
{
public:
    enum class Grow
    {
        Up,
        Down
    };
    Column(QWidget *container, QList<Label *> labels, QList<QWidget *> covering, Grow grow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Part
    {
        Placed *placed;
        QRectF place; // as the layout put it, in twips
    };
    void fit();

    Part m_container;
    QList<Part> m_labels;
    QList<Part> m_covering;
    Grow m_grow;
    bool m_fitting = false;
};

} // namespace controls
