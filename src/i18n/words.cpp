/*
 * Holds text as untranslated pieces and turns them into a string only when shown() asks, using the
 * translators installed at that moment. follow() supplies the occasion to ask again: it runs a
 * function at once, then a child object filtering the target's events runs it on each
 * LanguageChange.
 */
#include "i18n/words.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace i18n {
namespace {

// Passes the language changes that reach its object on to a function.
class Follower : public QObject
{
public:
    Follower(QObject *object, std::function<void()> apply)
        : QObject(object)
        , m_apply(std::move(apply))
    {
        // The watched object is also the parent, so the filter is destroyed with it and needs no
        // other owner.
        object->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::LanguageChange)
            m_apply();
        // Never consumes the event: the object still handles the language change itself.
        return false;
    }

private:
    std::function<void()> m_apply;
};

} // namespace

Words::Words(const char *context, const char *source, const QString &name)
{
    add(0, context, source, name);
}

Words Words::plain(const QString &text)
{
    // Shown as "{name}" with the text put in.
    return Words(nullptr, "{name}", text);
}

Words &Words::add(int lineBreaks, const char *context, const char *source, const QString &name)
{
    // Only the pointers are kept, so context and source must outlive the piece, as string literals
    // do.
    m_pieces.append({ lineBreaks, context, source, name });
    return *this;
}

Words &Words::add(int lineBreaks, const Words &other)
{
    for (qsizetype i = 0; i < other.m_pieces.size(); ++i) {
        Piece piece = other.m_pieces[i];
        if (i == 0)
            piece.lineBreaks = lineBreaks;
        m_pieces.append(piece);
    }
    return *this;
}

QString Words::shown() const
{
    QString text;
    for (const Piece &piece : m_pieces) {
        for (int i = 0; i < piece.lineBreaks; ++i)
            text += QLatin1String("\r\n");
        QString said = piece.context && *piece.source ? QCoreApplication::translate(piece.context, piece.source)
                                                      : QString::fromUtf8(piece.source);
        // Replaced after translating, so each language can place the name where its grammar wants
        // it.
        if (said.contains(QLatin1String("{name}")))
            said.replace(QLatin1String("{name}"), piece.name);
        text += said;
    }
    return text;
}

QString withLineFeeds(QString text)
{
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

QString gameName()
{
    return QCoreApplication::translate("messages", "모라벨");
}

void follow(QObject *object, std::function<void()> apply)
{
    // Must come before the move below, which empties apply.
    apply();
    new Follower(object, std::move(apply));
}

} // namespace i18n
