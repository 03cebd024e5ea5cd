#pragma once

class QString;
class QWidget;

// A message to the player: the text as plain text, an OK button, the game's name as caption. Returns when
// the player has closed it.
void showMessage(QWidget *parent, const QString &text);
