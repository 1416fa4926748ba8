#include "show/qt/MainWindow.h"

#include "util/Global.h"
#include "character/StageMovement.h"
#include "character/qt/oaAssist.h"
#include "metadata/Caption.h"
#include "metadata/DescriptionFile.h"
#include "platform/Paths.h"
#include "platform/SystemStatus.h"
#include "dialog/qt/ConfigDialog.h"
#include "dialog/qt/Session.h"
#include "platform/OutputVolume.h"
#include "platform/qt/MediaBackend.h"
#include "photos/PictureLoader.h"
#include "show/qt/PictureArea.h"
#include "toolkit/MessageBoxes.h"
#include "transitions/EffectCatalogue.h"
#include "transitions/qt/PicShow.h"
#include "transitions/qt/RasterImage.h"
#include "util/Error.h"
#include "util/Random.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <chrono>

namespace vm {
namespace {

PictureSize ShowAreaSize()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return {screen.width(), screen.height()};
}

Bitmap GetDesktop()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    return BitmapFromImage(screen->grabWindow(0).toImage());
}

uint32_t TickCount()
{
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

TfrmMain::TfrmMain(Session& session, QWidget* parent) : QWidget(parent), session_(session)
{
    setObjectName("frmMain");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    desktop_ = GetDesktop();

    PicShow1 = FillWithPictureShow(this, PictureThread::Caller);
    PicShow1->SetCenter(true);
    PicShow1->setMouseTracking(true);
    PicShow1->installEventFilter(this);
    setMouseTracking(true);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(false);
    connect(Timer1, &QTimer::timeout, this, [this] { GuardHandler(this, [this] { Timer1Fired(); }); });

    QPalette black = palette();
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
    if (started_)
        return;
    started_ = true;
    SkipTaskbar(winId());
    // Start once the window is on the screen: the first transition runs inside.
    QMetaObject::invokeMethod(this, [this] { GuardHandler(this, [this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TfrmMain::CursorStep(int delta)
{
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
    inhibitor_.emplace();
    Random::SeedFromClock();
    session_.ReadConfig();
    const TShowSettings& s = session_.Settings();
    quiet_ = QuietHoursOf(s);
    quietNow_ = quiet_.Contains(LocalMinuteOfDay());
    // One order for every screen, kept across starts.
    const auto order = std::make_shared<PhotoCycle>(PhotoCycleSetup{
        AddPicDir(session_.Store()), Paths::DataDir(), {s.RandomShow, s.UseStartPic, s.StartPicPath}});
    stepper_ = std::make_unique<ShowStepper>(
        ShowStepperSetup{order, DimmedInQuietHours(LoaderForScreen(ShowAreaSize(), s.Fill), quiet_),
                         CaptionFactsWanted(), true, ReportPassedOver});

    if (!stepper_->Folders().empty())
        onThisDay_ = std::make_unique<OnThisDay>(order, Paths::DataDir(), LocalToday());
    if (stepper_->Folders().empty()) {
        session_.SuiMsgBox(1, "strJpg", "strPrompt");
        TfrmConfig dialog(session_);
        dialog.exec();
        close();
        return;
    }
    if (!MusicStart())
        return;
    if (s.Sleep) {
        MonitorLowPower();
        return;
    }
    PicShow1->SetStep(11 - s.Speed);
    Timer1->setInterval(std::max(s.Stay, 0));
    PicShow1->SetStyle(RandomStyle());
    PicShow1->SetPicture(desktop_);
    PicShow1->Start();
    stepper_->Begin();
    otherScreens_ = std::make_unique<OtherScreens>(order, s, this);
    activateWindow(); // the keys stay with the primary screen's show
    if (s.SpeakDescript)
        PlaceAndShowCharacter();
    CursorStep(-1);
    showRunning_ = true;
    // A stay of 0 never fires: the show stays on the desktop, as it always has.
    if (s.Stay > 0 && !closing_)
        Timer1->start();
}

// Starts the first track; false when it is missing (reported; the start ends).
bool TfrmMain::MusicStart()
{
    const TShowSettings& s = session_.Settings();
    // A system without any sound output plays the show without music.
    // A start within the quiet hours plays no music (it stays off after them too).
    music_ = std::make_unique<MusicPlaylist>(session_.MediaPlayer1(), s.MusicList,
                                             s.MusicOn && HasSoundOutput() && !quietNow_, s.RandomPlay);
    // A track that can't be played is reported and skipped; the show goes on.
    session_.MediaPlayer1().SetOnNotify(
        [this](NotifyValue value) { GuardHandler(this, [&] { music_->MediaPlayer1Notify(value); }); });
    bool firstTrackMissing = false;
    GuardHandler(this, [&] {
        firstTrackMissing = music_->MusicStart() == MusicPlaylist::StartResult::FirstTrackMissing;
    });
    if (firstTrackMissing)
        session_.SuiMsgBox(0, "strFileNotFound", "strErr", "\r" + music_->FirstTrack());
    return !firstTrackMissing;
}

// The timer's own call. One that comes while a transition runs was armed inside
// it (an editor or a box closed there): that photo is still coming in, and a step
// now would take the next one over it, so it waits for the transition's end. The
// arrow keys step at once (Timer1Timer), stopping the transition.
void TfrmMain::Timer1Fired()
{
    if (PicShow1->Running()) {
        Timer1->start(ShowStepper::kLatePhotoPollMs);
        return;
    }
    Timer1Timer();
}

void TfrmMain::Timer1Timer()
{
    Timer1->stop();
    // Unreadable photos are passed over inside the step; anything else is reported,
    // and the show goes on.
    GuardHandler(this, [this] { OnTimerShow(); });
    ResumeTimer(); // not while paused, nor with a stay of 0; soon while the photo is late
}

// Entering the quiet hours pauses the music, leaving them lets it play again.
void TfrmMain::FollowQuietHours()
{
    const bool quiet = quiet_.Contains(LocalMinuteOfDay());
    if (quiet == quietNow_)
        return;
    quietNow_ = quiet;
    const bool playing = session_.MediaPlayer1().Mode() == MediaMode::Playing;
    if (music_ && (quiet ? playing : musicQuieted_)) {
        music_->TogglePause();
        musicQuieted_ = quiet;
    }
    if (quiet && session_.HasAssistant())
        session_.astFrog().CloseBalloon();
}

void TfrmMain::OnTimerShow()
{
    FollowQuietHours();
    // The photo was chosen and prepared during the stay.
    StepAnswer step = stepper_->Step();
    askAgainMs_.reset();
    switch (step.kind) {
    case StepAnswer::Kind::AskAgain:
        askAgainMs_ = step.askAgainMs;
        break;
    case StepAnswer::Kind::Stay:
        break;
    case StepAnswer::Kind::Missing:
    case StepAnswer::Kind::Show:
        if (ShowPrepared(std::move(step.photo), true) == PhotoStep::Shown && session_.Settings().SpeakDescript &&
            !closing_)
            speak();
        break;
    }
}

void TfrmMain::PlaceAndShowCharacter()
{
    const TShowSettings& s = session_.Settings();
    session_.SetAssistantLibrary(s.AssistantPath);
    TAssistant& frog = session_.astFrog();
    if (!frog.Visible()) {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const Rect stage = frog.GetStageBounds();
        const Point at = PlaceStage({s.PosX, s.PosY}, {screen.width(), screen.height()},
                                    {stage.Width(), stage.Height()});
        frog.MoveTo(at.x, at.y);
    }
    frog.Show(false);
}

// Has the character say the photo's caption; a blank caption only closes the balloon.
void TfrmMain::speak()
{
    if (quietNow_)
        return;
    const TShowSettings& s = session_.Settings();
    CaptionSources sources;
    sources.photoPath = currentPhoto_;
    sources.facts = currentFacts_; // read with the photo, off this thread
    if (std::exchange(descriptionEdited_, false))
        sources.facts.description = GetDescript(currentPhoto_); // read before the editor wrote it
    if (music_)
        sources.musicPath = session_.MediaPlayer1().FileName();
    sources.freeMemoryPercent = FreeMemoryPercent();
    sources.now = NowDateTime();
    const std::string caption = ReturnSpeakInfo({s.ExifFormat, s.NoExifFormat}, sources, SystemFormatSettings());
    TAssistant& frog = session_.astFrog();
    const auto spoken = SpeakableCaption(caption);
    frog.CloseBalloon();
    if (spoken) {
        frog.Speak(*spoken, 0);
        activateWindow();
        setFocus();
    }
}

void TfrmMain::HideCharacter()
{
    if (session_.Settings().SpeakDescript && session_.HasAssistant())
        session_.astFrog().Hide(false);
}

bool TfrmMain::ShowPicture(const std::string& path) { return ShowPhoto(path, true) == PhotoStep::Shown; }

// `fromOrder`: a new photo of the show, recorded in the history; otherwise a
// step through the history, which already stands on it.
TfrmMain::PhotoStep TfrmMain::ShowPhoto(const std::string& path, bool fromOrder)
{
    return ShowPrepared(stepper_->PrepareNow(path), fromOrder);
}

CaptionFacts TfrmMain::CaptionFactsWanted() const
{
    return session_.Settings().SpeakDescript ? CaptionFacts::Read : CaptionFacts::Skip;
}

// A photo the stepper prepared, at its turn or out of it (the history, a pause).
TfrmMain::PhotoStep TfrmMain::ShowPrepared(PreparedPhoto photo, bool fromOrder)
{
    if (PicShow1->Running())
        PicShow1->Stop();
    switch (photo.kind) {
    case PreparedPhoto::Kind::NoPhoto:
    case PreparedPhoto::Kind::Missing:
        session_.SuiMsgBox(0, "strPhotoNotFound", "strErr", "\r" + photo.path);
        CursorStep(+1);
        return PhotoStep::Missing;
    case PreparedPhoto::Kind::Unreadable:
        ReportPassedOver(photo); // the show runs unattended: one line for whoever looks, and on
        return PhotoStep::Unreadable;
    case PreparedPhoto::Kind::Ready:
        break;
    }
    previousPhoto_ = currentPhoto_;
    currentPhoto_ = photo.path;
    currentFacts_ = std::move(photo.facts);
    if (fromOrder)
        history_.Add(photo.path); // before the transition: a pause inside it must find it
    // The last photo's caption goes with it, not over the new one for its whole transition.
    if (session_.HasAssistant() && session_.astFrog().IsShown())
        session_.astFrog().CloseBalloon();
    PicShow1->SetPicture(std::move(photo.picture));
    PicShow1->SetStyle(RandomStyle());
    PicShow1->ClearScreen();
    PicShow1->Start();
    return PhotoStep::Shown;
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    GuardHandler(this, [this] { FormClose(); });
    event->accept();
}

void TfrmMain::FormClose()
{
    if (closing_ && !isVisible())
        return;
    closing_ = true;
    if (music_)
        music_->MusicStop();
    Timer1->stop();
    if (stepper_)
        stepper_->End();
    otherScreens_.reset();
    HideCharacter();
    if (!PicShow1->Running() && !desktop_.IsEmpty()) {
        PicShow1->SetStyle(RandomStyle());
        PicShow1->SetPicture(desktop_);
        PicShow1->Start();
    }
    HideCharacter();
    inhibitor_.reset();
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    GuardHandler(this, [&] { handled = PicShowEvent(watched, event); });
    return handled || QWidget::eventFilter(watched, event);
}

// The picture area's mouse, on any screen: a button ends the show, movement is measured.
bool TfrmMain::PicShowEvent(QObject* watched, QEvent* event)
{
    if ((watched == PicShow1 || (otherScreens_ && otherScreens_->Owns(watched))) && !closing_) {
        if (event->type() == QEvent::MouseButtonPress) {
            close();
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const TShowSettings& s = session_.Settings();
            if (s.IgnoreMouseMove || global::MouseHold)
                return false;
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (mouseMoves_.Moved(p.x(), p.y(), TickCount(), s.MouseSensitivity))
                close();
        }
    }
    return false;
}

} // namespace vm
