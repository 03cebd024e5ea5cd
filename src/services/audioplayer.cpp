#include "services/audioplayer.h"

#include "services/audiogate.h"

#include <QAudio>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

#include <fluidsynth.h>

class AudioPlayer::Backend : public QObject
{
    Q_OBJECT
public:
    virtual void play() = 0;
    virtual void stop() = 0; // stays where it is; "play" goes on from there
    virtual qint64 position() const = 0;
    virtual qint64 length() const = 0;
    virtual void setLoudness(double loudness) = 0;
    virtual double loudness() const = 0;

signals:
    void changed();
};

namespace {

// mp3 and friends. Positions in milliseconds.
class MediaBackend : public AudioPlayer::Backend
{
public:
    explicit MediaBackend(const QString &file)
    {
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            m_atEnd = status == QMediaPlayer::EndOfMedia;
            emit changed();
        });
        connect(&m_player, &QMediaPlayer::playbackStateChanged, this, &Backend::changed);
        m_player.setSource(QUrl::fromLocalFile(file));
    }
    void play() override
    {
        m_atEnd = false;
        m_player.play();
    }
    void stop() override { m_player.pause(); }
    // At the end the player stands a millisecond short of the length; the game's loop looks for equality.
    qint64 position() const override { return m_atEnd ? m_player.duration() : m_player.position(); }
    qint64 length() const override { return m_player.duration(); }
    void setLoudness(double loudness) override { m_output.setVolume(float(loudness)); }
    double loudness() const override { return m_output.volume(); }

private:
    QAudioOutput m_output;
    QMediaPlayer m_player;
    bool m_atEnd = false;
};

// MIDI through FluidSynth. Positions in MIDI ticks.
class MidiBackend : public AudioPlayer::Backend
{
public:
    explicit MidiBackend(const QString &file)
    {
        static const bool quiet = [] {
            for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
                fluid_set_log_function(level, nullptr, nullptr);
            return true;
        }();
        Q_UNUSED(quiet);

        m_settings = new_fluid_settings();
        m_synth = new_fluid_synth(m_settings);
        const QByteArray font = QFile::encodeName(midiSoundFont());
        if (QFileInfo::exists(midiSoundFont()))
            fluid_synth_sfload(m_synth, font.constData(), 1);
        for (const char *driver : {"pulseaudio", "alsa"}) {
            fluid_settings_setstr(m_settings, "audio.driver", driver);
            if ((m_driver = new_fluid_audio_driver(m_settings, m_synth)))
                break;
        }
        // Without a sound output nothing drives the player's clock; the system clock keeps the piece
        // moving, silently, so it still ends and loops like a heard one.
        if (!m_driver)
            fluid_settings_setstr(m_settings, "player.timing-source", "system");
        m_player = new_fluid_player(m_synth);
        const QByteArray path = QFile::encodeName(file);
        m_loaded = fluid_player_add(m_player, path.constData()) == FLUID_OK;

        m_poll.setInterval(50);
        connect(&m_poll, &QTimer::timeout, this, [this] {
            if (length() > 0 && fluid_player_get_current_tick(m_player) >= length()) {
                m_atEnd = true;
                m_poll.stop();
                emit changed();
            }
        });
    }
    ~MidiBackend() override
    {
        if (m_driver)
            delete_fluid_audio_driver(m_driver);
        fluid_player_stop(m_player);
        delete_fluid_player(m_player);
        delete_fluid_synth(m_synth);
        delete_fluid_settings(m_settings);
    }
    void play() override
    {
        if (!m_loaded || m_atEnd)
            return;
        fluid_player_play(m_player);
        m_poll.start();
        emit changed();
    }
    void stop() override
    {
        fluid_player_stop(m_player);
        fluid_synth_all_notes_off(m_synth, -1);
        m_poll.stop();
        emit changed();
    }
    qint64 position() const override { return m_atEnd ? length() : fluid_player_get_current_tick(m_player); }
    qint64 length() const override { return m_loaded ? fluid_player_get_total_ticks(m_player) : 0; }
    void setLoudness(double loudness) override
    {
        m_loudness = loudness;
        fluid_synth_set_gain(m_synth, float(kFullGain * loudness));
    }
    double loudness() const override { return m_loudness; }

private:
    static constexpr double kFullGain = 0.6;

    double m_loudness = 1.0;

    fluid_settings_t *m_settings = nullptr;
    fluid_synth_t *m_synth = nullptr;
    fluid_audio_driver_t *m_driver = nullptr;
    fluid_player_t *m_player = nullptr;
    bool m_loaded = false;
    bool m_atEnd = false;
    QTimer m_poll;
};

bool isMidi(const QString &file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("mid") || suffix == QLatin1String("midi");
}

} // namespace

QString midiSoundFont()
{
    return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
}

AudioPlayer::AudioPlayer(QObject *parent)
    : MusicPlayer(parent)
{
}

AudioPlayer::~AudioPlayer() = default;

void AudioPlayer::command(const QString &command)
{
    if (audiogate::isHeld()) {
        // The piece opens once the window is on screen; until then it is silent and at position 0.
        audiogate::whenOpen(this, [this, command] { this->command(command); });
        return;
    }
    const QString c = command.toLower();
    if (c == QLatin1String("open")) {
        if (m_backend)
            return;
        if (isMidi(fileName()))
            m_backend = std::make_unique<MidiBackend>(fileName());
        else
            m_backend = std::make_unique<MediaBackend>(fileName());
        m_backend->setLoudness(m_loudness);
        // Queued, so that the loop's own "Close" never deletes a backend from inside its signal; and only
        // for a piece that has a length, so that a file that cannot be played never "ends" and loops.
        connect(
            m_backend.get(), &Backend::changed, this,
            [this] {
                if (length() > 0)
                    emit notified();
            },
            Qt::QueuedConnection);
    } else if (c == QLatin1String("play")) {
        if (m_backend)
            m_backend->play();
    } else if (c == QLatin1String("stop")) {
        if (m_backend)
            m_backend->stop();
    } else if (c == QLatin1String("close")) {
        if (m_backend) {
            m_backend->stop();
            m_backend->disconnect(this);
            m_backend.release()->deleteLater();
        }
    }
}

qint64 AudioPlayer::position() const
{
    return m_backend ? m_backend->position() : 0;
}

qint64 AudioPlayer::length() const
{
    return m_backend ? m_backend->length() : 0;
}

void AudioPlayer::setLoudness(double loudness)
{
    // The volume control steps evenly; heard loudness follows it best on a logarithmic scale.
    m_loudness = QAudio::convertVolume(loudness, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
    if (m_backend)
        m_backend->setLoudness(m_loudness);
}

double AudioPlayer::appliedLoudness() const
{
    return m_backend ? m_backend->loudness() : m_loudness;
}

#include "audioplayer.moc"
