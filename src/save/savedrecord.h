#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The saved game: three short texts in the player's own settings store, application "morastory", section
// "game". Nothing is cached: every read goes to the store, so a write is seen by the next read anywhere.
namespace savedrecord {

inline constexpr const char *kStory = "story"; // "1": the intro comes next, "2": the city
inline constexpr const char *kName = "name"; // the player's ID exactly as typed
inline constexpr const char *kMove = "move"; // "1" once the teleport spell has been given

// The stored text, or the empty string when the key is absent or the store cannot be read.
QString read(const char *key);

// Stores the text and makes it durable before returning: a crash or kill at any later moment keeps it,
// and at no moment is the store half-written. Returns false when the store refused the write; the game
// then goes on with the value for the rest of the run, unsaved.
bool write(const char *key, const QString &value);

// A stored value as the record's text. A store edited by hand or damaged may hold a list, bytes or another
// type where the game wrote text: a list reads as its items' texts joined by commas, bytes as UTF-8, a type
// with no text as the empty string.
QString asText(const QVariant &value);

// "story" as a number, if the text is one in the ordinary sense (" 1", "01", "1.0", "+1", "1d0", "&H1" and
// "&O1" are 1); any text at all may come from the store.
std::optional<double> storyNumber(const QString &text);

// Where the record lives on this machine, for the README's reset instructions and for tests.
QString location();

} // namespace savedrecord
