#pragma once

#include "layouts/controls/placed.h"
#include "layouts/layout.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace controls {

// A picture box of the layouts: a background colour, a picture drawn unscaled from its top-left corner, and a
// border. Its children live in client(), the inside within the border, and are clipped by it. A box aligned
// to the top or bottom spans the window's width and keeps to that edge when its height changes.
class PictureBox : public QWidget, public Placed
{
    Q_OBJECT
public:
    PictureBox(QWidget *parent, layouts::Border border, layouts::Align align);

    QWidget *client() const;
    layouts::Border border() const { return m_border; }
    layouts::Align align() const { return m_align; }

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    // Rows of the picture (at its designed size, top included, bottom not) that grow with the box: a box grown
    // taller than its picture draws those rows stretched over the extra height, what lies above and below them
    // as it is. Without them a taller box shows its background below the picture.
    void setStretchedRows(int top, int bottom);

    // The persistent drawing surface: once set, it is what the inside shows in place of the picture.
    void setSurface(const QImage &surface);
    QImage surface() const { return m_surface; }
    bool hasSurface() const { return !m_surface.isNull(); }

protected:
    QRectF constrain(const QRectF &twips) const override;
    void placed() override;
    void paintEvent(QPaintEvent *event) override;

private:
    class Client;
    Client *m_client;
    layouts::Border m_border;
    layouts::Align m_align;
    QPixmap m_picture;
    QImage m_surface;
    int m_stretchTop = -1;
    int m_stretchBottom = -1;
};

} // namespace controls
