/*
 * The full-screen show window. Construction captures the primary screen and sets up a TPicShow
 * that fills the window, plus the step timer. The first show event queues FormShow, which reads
 * the settings, builds the ShowOrder, starts the music, runs the first transition and starts the
 * timer. Each tick takes the photo a PhotoPrefetch job prepared during the stay, requests the next
 * one at once and shows it through ShowFitted. Closing stops music and timer and transitions back
 * to the captured desktop. A click, or enough mouse movement, over any show widget closes the
 * window.
 */
#include "show/MainWindow.h"

#include "util/Global.h"
#include "settings/ConfigDialog.h"
#include "platform/OutputVolume.h"
#include "platform/media/MediaBackend.h"
#include "raster/BlurredFill.h"
#include "show/PictureLoader.h"
#include "show/PhotoPrefetch.h"
#include "toolkit/MessageBoxes.h"
#include "transitions/widget/PicShow.h"
#include "transitions/widget/RasterImage.h"
#include "util/Error.h"
#include "util/Random.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <filesystem>

namespace vm {
namespace {

PictureSize ScreenSize()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.width(), screen.height()};
}

Bitmap GetDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // grabWindow(0) captures the whole primary screen. That picture is shown first and shown again
    // when the show closes.
    return BitmapFromImage(screen->grabWindow(0).toImage());
}

constexpr int kLatePhotoPollMs = 15;

uint32_t TickCount()
{
    using namespace std::chrono;
    // Truncated to 32 bits, so the tick wraps about every 49.7 days; MouseMoves receives it with
    // each movement.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TfrmMain::TfrmMain(TfrmConfig& config, QWidget* parent) : QWidget(parent), config_(config)
{
    setObjectName("frmMain");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    desktop_ = GetDesktop();

    PicShow1 = new TPicShow(this);
    PicShow1->setObjectName("PicShow1");
    PicShow1->SetCenter(true);
    PicShow1->SetColor(0);
    PicShow1->SetThreaded(false);
    PicShow1->SetAlign(TAlign::alClient); // fills the window: never sized to the picture
    PicShow1->setMouseTracking(true);
    PicShow1->installEventFilter(this);
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PicShow1);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(false);
    // Timer1 repeats, but Timer1Timer stops it first and restarts it itself, so a new interval is
    // chosen after each step.
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

    QPalette black = palette();
    // The window background takes the desktop capture's top-left pixel, or black when there is no
    // capture.
    const QColor corner = desktop_.IsEmpty() ? QColor(Qt::black) : QColor::fromRgb(desktop_.At(0, 0));
    black.setColor(QPalette::Window, corner);
    setPalette(black);
    setAutoFillBackground(true);
    setGeometry(QGuiApplication::primaryScreen()->geometry());
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later show events, such as the window being shown again, must not start a second show.
    if (started_)
        return;
    started_ = true;
    SkipTaskbar(winId());
    // Start once the window is on the screen: the first transition runs inside.
    QMetaObject::invokeMethod(this, [this] {
        try {
            FormShow();
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromUtf8(e.what()));
        }
    }, Qt::QueuedConnection);
}

int TfrmMain::RandomStyle() const { return Random::Next(151); }

void TfrmMain::CursorStep(int delta)
{
    // Mirrors the system's display count: only the crossing from 0 to -1 hides the cursor, and
    // only the crossing back shows it. This keeps each setOverrideCursor paired with one
    // restoreOverrideCursor.
    const bool wasVisible = cursorCount_ >= 0;
    cursorCount_ += delta;
    const bool visible = cursorCount_ >= 0;
    if (wasVisible && !visible)
        QApplication::setOverrideCursor(Qt::BlankCursor);
    else if (!wasVisible && visible)
        QApplication::restoreOverrideCursor();
}

void TfrmMain::FormShow()
{
    global::Paused = false;
    global::MouseHold = false;
    // The inhibitor is held for the show's whole life and released at the end of FormClose.
    inhibitor_.emplace();
    Random::SeedFromClock();
    config_.ReadConfig();
    const TShowSettings& s = config_.Settings();
    order_ = std::make_unique<ShowOrder>(AddPicDir(config_.Store()));

    // With no folders to show, the message is set up and the settings dialog runs modally; then
    // the window closes.
    if (order_->Folders().empty()) {
        config_.SuiMsgBox(1, "strJpg", "strPrompt");
        config_.exec();
        close();
        return;
    }
    if (!MusicStart())
        return;
    // In the Sleep mode only MonitorLowPower runs: no transition, timer or prefetch starts.
    if (s.Sleep) {
        MonitorLowPower();
        return;
    }
    // The speed setting maps inversely to the step: Speed 10 gives 1, Speed 1 gives 10.
    PicShow1->SetStep(11 - s.Speed);
    Timer1->setInterval(std::max(s.Stay, 0));
    PicShow1->SetStyle(RandomStyle());
    PicShow1->SetPicture(desktop_);
    PicShow1->Start();
    // The order restarts before the first request, so the first photo is prepared during the first
    // stay.
    order_->Restart();
    RequestNextPhoto();
    otherScreens_ = std::make_unique<OtherScreens>(order_->Folders(), s, this);
    activateWindow(); // the keys stay with the primary screen's show
    CursorStep(-1);
    // A stay of 0 never fires: the show stays on the desktop, as it always has.
    if (s.Stay > 0 && !closing_)
        Timer1->start();
}

// Starts the first track; false when it is missing (reported; the start ends).
bool TfrmMain::MusicStart()
{
    const TShowSettings& s = config_.Settings();
    // A system without any sound output plays the show without music.
    music_ = std::make_unique<MusicPlaylist>(config_.MediaPlayer1(), s.MusicList, s.MusicOn && HasSoundOutput(),
                                             s.RandomPlay);
    config_.MediaPlayer1().SetOnNotify([this](NotifyValue value) {
        try {
            music_->MediaPlayer1Notify(value);
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromUtf8(e.what())); // that track is skipped, the show goes on
        }
    });
    try {
        // A missing first track ends the start before any transition; the message names the track.
        if (music_->MusicStart() == MusicPlaylist::StartResult::FirstTrackMissing) {
            config_.SuiMsgBox(0, "strFileNotFound", "strErr", "\r" + music_->FirstTrack());
            return false;
        }
    } catch (const std::exception& e) {
        // A first track that can't be played: reported, and the show goes on without music.
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    return true;
}

void TfrmMain::keyPressEvent(QKeyEvent* event)
{
    const TShowSettings& s = config_.Settings();
    // Up and Down both go to SetVolume, with true for Up. The M key only toggles music when Ctrl
    // is not held, music is enabled and a playlist exists.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        SetVolume(event->key() == Qt::Key_Up);
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (!ctrl && event->key() == Qt::Key_M && s.Music && music_)
        music_->TogglePause();
}

void TfrmMain::Timer1Timer()
{
    Timer1->stop();
    try {
        OnTimerShow();
    } catch (const std::exception& e) {
        // An unreadable photo: reported, and the show stays on the last picture.
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        // The timer is left stopped, so the show stays on the last picture.
        return;
    }
    if (!global::Paused && !closing_)
        Timer1->start(photoLate_ ? kLatePhotoPollMs : std::max(config_.Settings().Stay, 0));
}

void TfrmMain::RequestNextPhoto()
{
    const TShowSettings& s = config_.Settings();
    const ShowOrderOptions options{s.RandomShow, s.UseStartPic, s.StartPicPath};
    const PictureSize screen = ScreenSize();
    const bool fill = s.Fill;
    // The job copies everything it uses, and holds order_ through its own shared_ptr, so it never
    // reads the window's members.
    prefetch_.Request([order = order_, options, screen, fill] {
        return PreparePhoto(order->NextPhoto(options), [&](const std::string& path) {
            Bitmap picture = LoadPictureFitted(path, screen);
            return fill ? FillScreenWithBlur(picture, screen.width, screen.height) : picture;
        });
    });
}

void TfrmMain::OnTimerShow()
{
    // The photo was chosen and prepared during the stay; a late one (a slow disk) is
    // waited for by polling, never by blocking.
    std::optional<PreparedPhoto> next = prefetch_.TryTake();
    photoLate_ = !next;
    if (!next) {
        // No result and no job running means nothing is pending, so a new request starts;
        // otherwise the next poll checks again.
        if (!prefetch_.Busy())
            RequestNextPhoto();
        return;
    }
    // Requested before this photo is handled, so even the NoPhoto, Missing and Unreadable cases
    // have the next job under way.
    RequestNextPhoto(); // the one after, while this one is on the screen
    switch (next->kind) {
    case PreparedPhoto::Kind::NoPhoto: // a pass that found no photo keeps the screen and tries again later
        return;
    case PreparedPhoto::Kind::Missing: // gone since its folder was read: reported at its turn
        if (PicShow1->Running())
            PicShow1->Stop();
        config_.SuiMsgBox(0, "strFileNotFound", "strErr");
        // The cursor comes back for the message. The timer still restarts afterwards, because this
        // case returns normally.
        CursorStep(+1);
        return;
    case PreparedPhoto::Kind::Unreadable:
        // Thrown so that Timer1Timer reports it and leaves the timer stopped.
        throw Error(next->error);
    case PreparedPhoto::Kind::Ready:
        ShowFitted(next->path, std::move(next->picture));
        return;
    }
}

void TfrmMain::ShowPicture(const std::string& path)
{
    if (PicShow1->Running())
        PicShow1->Stop();
    std::error_code ec;
    // The error_code overload turns a failed check into "missing" instead of throwing.
    if (!std::filesystem::exists(path, ec)) {
        config_.SuiMsgBox(0, "strFileNotFound", "strErr");
        CursorStep(+1);
        return;
    }
    const PictureSize screen = ScreenSize();
    // Unlike the timer's path, this loads and fits the photo synchronously on the GUI thread.
    Bitmap picture = LoadPictureFitted(path, screen);
    if (config_.Settings().Fill)
        picture = FillScreenWithBlur(picture, screen.width, screen.height);
    ShowFitted(path, std::move(picture));
}

void TfrmMain::ShowFitted(const std::string& path, Bitmap picture)
{
    if (PicShow1->Running())
        PicShow1->Stop();
    previousPhoto_ = currentPhoto_;
    currentPhoto_ = path;
    PicShow1->SetPicture(std::move(picture));
    PicShow1->SetStyle(RandomStyle());
    PicShow1->ClearScreen();
    PicShow1->Start();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
}

void TfrmMain::FormClose()
{
    // Runs again for a second close while the window is still visible; only a close after it is
    // hidden is ignored.
    if (closing_ && !isVisible())
        return;
    closing_ = true;
    if (music_)
        music_->MusicStop();
    Timer1->stop();
    otherScreens_.reset();
    // The closing transition to the desktop starts only when no transition is running, so a
    // running one is never cut off.
    if (!PicShow1->Running() && !desktop_.IsEmpty()) {
        PicShow1->SetStyle(RandomStyle());
        PicShow1->SetPicture(desktop_);
        PicShow1->Start();
    }
    inhibitor_.reset();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    // Only events on the show's own widgets count, and none after closing has begun.
    if ((watched == PicShow1 || (otherScreens_ && otherScreens_->Owns(watched))) && !closing_) {
        if (event->type() == QEvent::MouseButtonPress) {
            close();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const TShowSettings& s = config_.Settings();
            // Movement passes through untouched when ignored by the settings or while MouseHold is
            // set.
            if (s.IgnoreMouseMove || global::MouseHold)
                return false;
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (mouseMoves_.Moved(p.x(), p.y(), TickCount(), s.MouseSensitivity))
                close();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vm
