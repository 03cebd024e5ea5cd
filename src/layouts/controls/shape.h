#pragma once

#include "layouts/controls/placed.h"

#include <QWidget>

namespace controls {

// A filled rectangle without border.
class Shape : public QWidget, public Placed
{
    Q_OBJECT
public:
    explicit Shape(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A single-line text box.
//

} // namespace controls
