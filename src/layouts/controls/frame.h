#pragma once

#include "i18n/words.h"
#include "layouts/controls/placed.h"
#include "layouts/layout.h"

#include <QGroupBox>

namespace controls {

// A frame: with a border, a group box with its caption; without one, a plain rectangle in its colour.
class Frame : public QGroupBox, public Placed
{
    Q_OBJECT
public:
    Frame(QWidget *parent, layouts::Border border);
    layouts::Border border() const { return m_border; }
    // The caption, in the player's language and again in the new one whenever it changes.
    void setWords(const i18n::Words &caption);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    layouts::Border m_border;
    i18n::Words m_caption;
};

} // namespace controls
