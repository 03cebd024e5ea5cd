#include "app/gamewindow.h"

#include "accessibility/announcer.h"
#include "aids/aids.h"
#include "app/game.h"
#include "app/messagebox.h"
#include "app/windowmanager.h"
#include "app/windowsystem.h"
#include "assets/assets.h"
#include "audio/audiogate.h"
#include "audio/mix.h"
#include "audio/music.h"
#include "audio/soundeffects.h"
#include "audio/systemmemory.h"
#include "i18n/words.h"
#include "layouts/builder.h"
#include "layouts/controls/appearance.h"
#include "layouts/controls/timer.h"
#include "startup/platform.h"
#include "voice/voice.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>

GameWindow::GameWindow(Game &game, const layouts::Window &layout, int msPerSecond)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                  | Qt::MSWindowsFixedSizeDialogHint)
    , m_game(game)
{
    layouts::build(this, layout, [this, &game](const layouts::Control &c, QObject *parent) -> QObject * {
        if (c.kind == layouts::Kind::MusicPlayer)
            return m_music = game.makePlayer(parent);
        return m_volume = new VolumeControl(c.volume, parent);
    });
    if (m_music && m_volume) {
        applyLoudness();
        connect(m_volume, &VolumeControl::volumeChanged, m_music, [this] { applyLoudness(); });
        // The player's music volume and mute act on the piece playing now, fades included.
        connect(&Mix::instance(), &Mix::changed, m_music, [this] { applyLoudness(); });
    }
    m_announcer = new Announcer(this);
    // What a screen reader is told, the game says itself when the player has it read aloud.
    connect(m_announcer, &Announcer::told, this, [](const QString &text) { voice::Voice::instance().tell(text); });
    setWindowIcon(assets::icon());
    if (const char *background = layout.background) {
        const auto show = [this, background] {
            m_background = assets::shownAt(QString::fromLatin1(background), aids::scale());
            update();
        };
        i18n::follow(this, show);
        aids::onChange(this, show);
    }
    if (auto *timer = findChild<controls::Timer *>(QStringLiteral("TmrWait")))
        m_pause = std::make_unique<Pause>(timer, msPerSecond);

    centre();
    // At another size, centred again: the window grows or shrinks round its middle.
    aids::onChange(this, [this] { centre(); });
}

void GameWindow::centre()
{
    const QScreen *screen
        = m_placedSize.isValid() && this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QPoint middle = area.center();
    if (m_placedSize.isValid())
        middle = pos() + QPoint(m_placedSize.width() / 2, m_placedSize.height() / 2);
    QPoint corner = middle - QPoint(width() / 2, height() / 2);
    if (m_placedSize.isValid()) {
        corner.setX(std::clamp(corner.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
        corner.setY(std::clamp(corner.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    }
    move(corner);
    m_placedSize = size();
}

GameWindow::~GameWindow()
{
    // What the window held (its pictures, its music) goes back to the system once it is gone, rather than
    // staying with the allocator: the next window's peak starts lower.
    QTimer::singleShot(0, [] { systemmemory::trim(); });
}

void GameWindow::opening()
{
    showWindow();
}

void GameWindow::closing() { }

void GameWindow::runOpening()
{
    handle([this] {
        m_state = State::Open;
        opening();
        if (m_state == State::Open)
            emit opened();
    });
}

void GameWindow::runClosing()
{
    ++m_depth;
    m_state = State::Closing;
    try {
        closing();
    } catch (const Closed &) { }
    m_state = State::Closed;
    hide();
    leaveHandler();
}

void GameWindow::leaveHandler()
{
    if (--m_depth == 0 && m_state == State::Closed)
        deleteLater();
}

void GameWindow::throwIfClosed() const
{
    if (m_state == State::Closed)
        throw Closed {};
}

void GameWindow::wait(double seconds)
{
    throwIfClosed();
    emit waitStarted(seconds);
    if (m_pause)
        m_pause->wait(seconds);
    throwIfClosed();
}

void GameWindow::setPausesCut(bool cut)
{
    if (m_pause)
        m_pause->setCut(cut);
}

void GameWindow::processEvents()
{
    QCoreApplication::processEvents();
    throwIfClosed();
}

void GameWindow::showWindow()
{
    if (m_state == State::Closed)
        return;
    show();
}

void GameWindow::setAlpha(int alpha)
{
    windowTransparency(Transparency::Alpha, 0, alpha);
}

void GameWindow::makeWindowLayered()
{
    // Every Qt top-level window takes an opacity (shown where the window system can); what stays is the record
    // that it was asked for, which a window created again starts without.
    m_layered = true;
}

void GameWindow::windowTransparency(Transparency mode, layouts::Colour colour, int alpha)
{
    makeWindowLayered();
    if (mode == Transparency::ColourKey) {
        // A mask of everything but the colour key (a bitmap's set bits are what stays visible).
        const QImage shot = grab().toImage();
        setMask(QBitmap::fromImage(shot.createMaskFromColor(controls::toQColor(colour).rgb(), Qt::MaskInColor)));
    } else if (mode == Transparency::Alpha) {
        if (alpha < 0 || alpha > 255) {
            reportError(2222, QStringLiteral("Sub WindowTransparency"),
                        QStringLiteral("must choose number between 0-255"));
            // Narrowing the alpha to a byte fails the same way, and is reported too.
            reportError(6, QStringLiteral("morastory"), QStringLiteral("Overflow"));
            return;
        }
        m_alpha = alpha;
        // Where the window system cannot show it, the window fades all the same, unseen: the same steps, pauses
        // and volumes.
        if (platformShowsOpacity()) {
            setWindowOpacity(alpha / 255.0);
            sendToWindowSystem();
        }
        emit alphaChanged(alpha);
    }
}

void GameWindow::reportError(int number, const QString &source, const QString &description)
{
    // Number, a tab, the source rewritten with the window's type code, and the description right after it.
    const QString text = QString::number(number) + QLatin1Char('\t') + source + QLatin1Char('.')
        + QString::number(kWindowTypeCode) + QStringLiteral(".ProcName") + description;
    showMessage(this, text);
}

void GameWindow::applyLoudness()
{
    m_music->setLoudness(Mix::instance().music(m_volume->loudness()));
}

void GameWindow::startMusic(const QString &relativePath)
{
    if (!m_music)
        return;
    m_music->setFileName(m_game.filePath(relativePath));
    m_music->open();
    m_music->play();
}

void GameWindow::stopMusic()
{
    if (m_music)
        m_music->stopAndClose();
    if (m_volume)
        m_volume->setVolume(100);
}

void GameWindow::playEffect(const QString &relativePath)
{
    m_game.effects().play(m_game.filePath(relativePath));
}

void GameWindow::loopMusic()
{
    if (!m_music)
        return;
    on(m_music, &MusicPlayer::notified, [this] {
        if (qint32(m_music->position()) != qint32(m_music->length()))
            return;
        // Closed first, so the stop finds nothing to stop; then the same file again from its beginning.
        m_music->close();
        m_music->stop();
        m_music->open();
        m_music->play();
    });
}

void GameWindow::closeEvent(QCloseEvent *event)
{
    // The close box runs the same closing sequence as the game's own close; the window manager destroys
    // the window once it has finished.
    event->ignore();
    handle([this] { m_game.windows().close(this); });
}

void GameWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        emit firstShown();
    }
}

void GameWindow::announce(const QString &text)
{
    m_announcer->announce(text);
}

void GameWindow::setKeyboardDefault(controls::Image *image)
{
    m_keyboardDefault = image;
    image->installEventFilter(this);
}

bool GameWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The keyboard default takes the focus whenever it comes into view with nothing else focused.
    if (watched == m_keyboardDefault && event->type() == QEvent::Show && !focusWidget())
        m_keyboardDefault->setFocus(Qt::OtherFocusReason);
    return QWidget::eventFilter(watched, event);
}

void GameWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys no control took: Enter, Space and the context-menu key press the keyboard default.
    const Qt::MouseButton button = controls::buttonForKey(event, this);
    if (m_keyboardDefault && button != Qt::NoButton) {
        event->accept();
        m_keyboardDefault->activate(button);
        return;
    }
    QWidget::keyPressEvent(event);
}

void GameWindow::paintEvent(QPaintEvent *)
{
    // The first frame of the game is on its way to the screen: sound may start now.
    if (AudioGate &gate = m_game.audioGate(); gate.isHeld())
        QTimer::singleShot(0, &gate, &AudioGate::release);
    if (m_background.isNull())
        return;
    // Drawn unscaled from the top-left corner; whatever lies beyond the client area is cut off.
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
}
