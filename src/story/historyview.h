#pragma once

#include "story/reading.h"
#include "ui/overlay.h"

class QScrollArea;
class QVBoxLayout;

namespace story {

// The history (대사록) over a story window: every step shown so far in this run, its speaker tag and its
// lines as plain text, newest at the bottom. It opens at the bottom; the wheel and the arrow and page keys
// scroll it, and going on down past the bottom (the wheel, or PageDown) closes it, as do Escape and the
// right button.
class HistoryView : public Overlay
{
    Q_OBJECT
public:
    explicit HistoryView(QWidget *host);

    // Opens with these entries.
    void openWith(const QList<Said> &entries);
    // The entries as shown: "speaker\nlines", and "\ncaptions" after a step that had them.
    QStringList entries() const;
    bool isAtBottom() const;
    QScrollArea *scrollArea() const { return m_scroll; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The entries, in the language the game shows now.
    void fill();

    QList<Said> m_entries;
    QScrollArea *m_scroll;
    QWidget *m_list;
    QVBoxLayout *m_column;
    bool m_toBottom = false; // until the list has its size, it keeps to its bottom
};

} // namespace story
