#pragma once

#include "app/windowmanager.h"
#include "layouts/layout.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

class MusicPlayer;
class AudioGate;
class SoundEffects;

// One run of the game: its windows, the values that outlive them, and where its files are.
class Game : public QObject
{
    Q_OBJECT
public:
    using PlayerMaker = std::function<MusicPlayer *(QObject *parent)>;

    // make: how the windows are made (see WindowManager).
    Game(const QString &programFolder, WindowFactory make, QObject *parent = nullptr);
    ~Game() override;

    // Opens the title window, the start-up window of the game.
    void start();

    WindowManager &windows() const { return *m_windows; }
    // The program-wide glass tint, set by the first glass panel of the run.
    layouts::Colour &glassTint() { return m_glassTint; }
    // A value of the run kept for a part of the game above this one, which outlives the windows that use it
    // (the title's roll and drag, the intro's drag, the story's history and auto-forward across both story
    // windows): made on first use, kept until the run ends.
    template<class T> T &runValue()
    {
        std::shared_ptr<void> &value = m_runValues[std::type_index(typeid(T))];
        if (!value)
            value = std::make_shared<T>();
        return *static_cast<T *>(value.get());
    }

    QString programFolder() const { return m_programFolder; }
    // A file of the game, named as the game names it ("\res\music\title.mp3"): beside the program when there
    // is a res folder there, as the game has always looked, otherwise in the installed data folder
    // (<program folder>/../share/morastory), and beside the program again when neither has one.
    QString filePath(const QString &relative) const;

    MusicPlayer *makePlayer(QObject *parent) const;
    // Holds the game's sound back until its first window is drawn (see AudioGate); its players and
    // effects wait for it.
    AudioGate &audioGate() const { return *m_audioGate; }
    SoundEffects &effects() const { return *m_effects; }
    void setEffects(std::unique_ptr<SoundEffects> effects);
    void setPlayerMaker(PlayerMaker maker) { m_playerMaker = std::move(maker); }

signals:
    // The last window has closed: the run is over.
    void finished();

private:
    QString m_programFolder;
    layouts::Colour m_glassTint = 0;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_runValues;
    PlayerMaker m_playerMaker;
    std::unique_ptr<AudioGate> m_audioGate;
    std::unique_ptr<SoundEffects> m_effects;
    std::unique_ptr<WindowManager> m_windows;
};
