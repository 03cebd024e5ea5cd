#include "layouts/controls/placed.h"

#include <QWidget>
#include <algorithm>

namespace controls {

using layouts::toPixels;

void Placed::setTwips(const QRectF &twips)
{
    m_asked = twips;
    m_twips = constrain(twips);
    m_self->setGeometry(toPixels(m_twips.x()), toPixels(m_twips.y()), std::max(0, toPixels(m_twips.width())),
                        std::max(0, toPixels(m_twips.height())));
    placed();
}

void Placed::reapply()
{
    setTwips(m_asked);
}

} // namespace controls
