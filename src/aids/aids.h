#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <functional>

// The reading aids as the game shows them now: the size of the game, high contrast and the font its texts are
// set in. Each is a preference; a change shows at once in every window, panel and overlay that follows them.
namespace aids {

// How many times its designed size the game is shown at: 1 to 4, in steps of 0.25 (see aids::Size, its owner).
double scale();

// Every text the player reads in a pair of colours of high contrast.
bool highContrast();

// The colours of high contrast: white on black, and light grey for text the game shows greyed.
inline constexpr QColor kPlate = QColor(0, 0, 0);
inline constexpr QColor kText = QColor(255, 255, 255);
inline constexpr QColor kDimText = QColor(200, 200, 200);
// The keyboard's mark on a white panel, and on the plates and pictures.
inline constexpr QColor kFocusOnWhite = QColor(0, 0, 192);
inline constexpr QColor kFocusOnDark = QColor(255, 215, 0);

// The families the game's texts are set in, most wanted first: the game's own, a plain sans with large
// letter forms, or OpenDyslexic for Latin letters (in the English game) with the plain sans for the rest.
QStringList fontFamilies();
// The game's own font: every text has the place its window was drawn for.
bool gameFont();

// Calls apply now, and again whenever an aid changes, for as long as object lives.
void follow(QObject *object, std::function<void()> apply);
// Calls apply whenever an aid changes, for as long as object lives (not now).
void onChange(QObject *object, std::function<void()> apply);

} // namespace aids
