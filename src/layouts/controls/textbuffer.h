#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

namespace controls {

// A text box that is never seen: the text alone, appended to and cleared, with no widget to lay out, draw
// or tell screen readers about.
class TextBuffer : public QObject
{
    Q_OBJECT
public:
    TextBuffer(const QString &text, QObject *parent)
        : QObject(parent)
        , m_text(text)
    { }
    QString text() const { return m_text; }
    void append(QStringView text) { m_text += text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
};

} // namespace controls
