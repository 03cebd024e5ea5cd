#include "layouts/controls/frame.h"

#include <QEvent>

namespace controls {

Frame::Frame(QWidget *parent, layouts::Border border)
    : QGroupBox(parent)
    , Placed(this)
    , m_border(border)
{
    setFlat(border == layouts::Border::None);
    setAutoFillBackground(true);
}

void Frame::setWords(const i18n::Words &caption)
{
    m_caption = caption;
    setTitle(caption.shown());
}

void Frame::changeEvent(QEvent *event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && !m_caption.isEmpty())
        setTitle(m_caption.shown());
}

void Frame::paintEvent(QPaintEvent *event)
{
    // Without a border the frame is only its background, which autoFillBackground has painted.
    if (m_border == layouts::Border::Single)
        QGroupBox::paintEvent(event);
}

} // namespace controls
