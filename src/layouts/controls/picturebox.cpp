/*
 * Draws a box as two widgets: the outer one fills the background and paints the border, the inner
 * Client paints the surface or the picture. The setters store their value and ask only the client
 * to repaint. When the box is placed, constrain() first ties an aligned box to its parent's edge,
 * then placed() fits the client inside the border.
 */
#include "layouts/controls/picturebox.h"

#include "aids/aids.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace controls {

class PictureBox::Client : public QWidget
{
public:
    // Runs before the box's border, align and picture members are initialised, so it may only
    // store the pointer.
    explicit Client(PictureBox *box)
        : QWidget(box)
        , m_box(box)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A null surface falls back to the picture; with neither, the box's background shows
        // through.
        if (m_box->hasSurface())
            p.drawImage(0, 0, m_box->m_surface);
        else if (!m_box->m_picture.isNull())
            drawPicture(p, m_box->m_picture);
    }

private:
    void drawPicture(QPainter &p, const QPixmap &picture) const
    {
        const double ratio = picture.devicePixelRatio();
        const int high = int(std::lround(picture.height() / ratio));
        // Extra height in logical pixels. With ratio and scale 1, a picture 100 high in a client
        // 130 high and rows 40 to 60 growing, this is 30: rows 0 to 40 stay, 40 to 60 fill 40 to
        // 90, and 60 to 100 land at 90 to 130.
        const int more = height() - high;
        if (more <= 0 || m_box->m_stretchTop < 0) {
            p.drawPixmap(0, 0, picture);
            return;
        }
        // Above the rows that grow, those rows over their height and the extra, and what lies below them; in the
        // picture's own pixels, so nothing is drawn twice or left out.
        const double scale = aids::scale();
        const int top = int(std::lround(m_box->m_stretchTop * scale));
        // At least one row is left to stretch. std::clamp needs top + 1 <= high, so the first
        // growing row must lie inside the picture.
        const int bottom = std::clamp(int(std::lround(m_box->m_stretchBottom * scale)), top + 1, high);
        const int wide = int(std::lround(picture.width() / ratio));
        // Source rectangles count the pixmap's device pixels: at ratio 2, rows 40 to 60 start at
        // 80 and are 40 high.
        const auto source = [ratio, &picture](int from, int to) {
            return QRectF(0, from * ratio, picture.width(), (to - from) * ratio);
        };
        p.drawPixmap(QRectF(0, 0, wide, top), picture, source(0, top));
        p.drawPixmap(QRectF(0, top, wide, bottom - top + more), picture, source(top, bottom));
        p.drawPixmap(QRectF(0, bottom + more, wide, high - bottom), picture, source(bottom, high));
    }

    PictureBox *m_box;
};

PictureBox::PictureBox(QWidget *parent, layouts::Border border, layouts::Align align)
    : QWidget(parent)
    , Placed(this)
    , m_client(new Client(this))
    , m_border(border)
    , m_align(align)
{
    setAutoFillBackground(true);
}

QWidget *PictureBox::client() const
{
    return m_client;
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_client->update();
}

void PictureBox::setStretchedRows(int top, int bottom)
{
    // A negative top turns stretching off.
    m_stretchTop = top;
    m_stretchBottom = bottom;
    m_client->update();
}

void PictureBox::setSurface(const QImage &surface)
{
    m_surface = surface;
    m_client->update();
}

QRectF PictureBox::constrain(const QRectF &twips) const
{
    if (m_align == layouts::Align::None || !parentWidget())
        return twips;
    const double parentWidth = layouts::toTwips(parentWidget()->width());
    if (m_align == layouts::Align::Top)
        return QRectF(0, 0, parentWidth, twips.height());
    const double parentHeight = layouts::toTwips(parentWidget()->height());
    // Only the asked height counts. In a parent 4500 twips high, a box of 600 starts at 3900.
    return QRectF(0, parentHeight - twips.height(), parentWidth, twips.height());
}

void PictureBox::placed()
{
    const int b = m_border == layouts::Border::Single ? 1 : 0;
    // The client leaves the border's pixel uncovered on each side; a box 1 pixel wide gives a
    // client of width 0, not -1.
    m_client->setGeometry(b, b, std::max(0, QWidget::width() - 2 * b), std::max(0, QWidget::height() - 2 * b));
}

void PictureBox::paintEvent(QPaintEvent *)
{
    if (m_border == layouts::Border::None)
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past the given width and height, hence the - 1 to keep
    // its right and bottom edges inside.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

} // namespace controls
