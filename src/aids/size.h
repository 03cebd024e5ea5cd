#pragma once

#include <QObject>
#include <QSize>
#include <QString>

namespace aids {

// The game's size: how many times its designed size the game is shown at, on top of the desktop's own scaling.
// It is the player's choice (preferences::kScale, in percent), rounded to a step and kept from 1× to the largest
// the screen has room for. Only this sets it, and only through it does the game store a size the player asks
// for; what follows it follows changed() (or aids::follow).
class Size : public QObject
{
    Q_OBJECT
public:
    // In percent: one step, and never above four times, the largest the pictures are drawn for.
    static constexpr int kStep = 25;
    static constexpr int kLargest = 400;

    // 1 to 4, in steps of 0.25.
    double scale() const { return m_percent / 100.0; }
    int percent() const { return m_percent; }
    // The largest size at which the largest window, with its frame and caption, still fits the screen's
    // available area (in its logical pixels).
    double largest() const;

    // What has to fit the screen: the client area of the game's largest window at its designed size. Until the
    // game says, it is shown at 1×; from then on it follows the screen.
    void fit(QSize window);

    // The player asks for a size, in percent: rounded to the nearer step, kept within what the screen has room
    // for, and stored as theirs.
    void choose(int percent);

    // What a change of the size tells screen readers and says aloud: the size it is shown at.
    QString told() const;

signals:
    void changed();

private:
    friend Size &size();
    Size();

    // The player's choice, as far as the screen has room for it.
    void apply();
    int within(int percent) const;

    QSize m_window;
    int m_percent = 100;
};

Size &size();

} // namespace aids
