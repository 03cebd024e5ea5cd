#pragma once

#include <QList>
#include <QString>
#include <functional>

class QObject;

// The game's words are written in Korean, in the code, and shown in the player's language. A text that may
// be on screen when the language changes is kept as written, so that it can be shown again in the other.
namespace i18n {

// A text as written: pieces, each translated in its own context, with the player's name put in where the
// translation holds "{name}", and each after its number of line breaks ("\r\n", as the game writes them).
class Words
{
public:
    Words() = default;
    // One piece. A piece with no context is shown as it is written (a name, a number).
    Words(const char *context, const char *source, const QString &name = QString());

    // A text shown as it is, in every language (what the player or the game wrote).
    static Words plain(const QString &text);

    // Adds a piece after the given number of line breaks.
    Words &add(int lineBreaks, const char *context, const char *source, const QString &name = QString());
    // Adds the other's pieces; its first after the given number of line breaks.
    Words &add(int lineBreaks, const Words &other);

    // The text in the language the game shows now.
    QString shown() const;
    bool isEmpty() const { return m_pieces.isEmpty(); }
    // The source of the first piece, or nullptr: what the game compares, whatever the language.
    const char *source() const
    {
        return m_pieces.isEmpty() ? nullptr : m_pieces.first().context ? m_pieces.first().source : nullptr;
    }

private:
    struct Piece
    {
        int lineBreaks;
        const char *context;
        const char *source;
        QString name; // or the whole text of a plain piece
    };
    QList<Piece> m_pieces;
};

// The text with each of the game's line breaks ("\r\n") as one line feed, as Qt and screen readers break lines.
QString withLineFeeds(QString text);

// The game's name as players know it, 모라벨 (Morabel in English): screen readers and the desktop's sound mixer
// are told it in the language the game shows. Qt's application name, the window class and the store's folder
// stay "morastory".
QString gameName();

// Calls apply now and again each time the language changes, for as long as the object lives.
void follow(QObject *object, std::function<void()> apply);

} // namespace i18n
