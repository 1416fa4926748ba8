// The show window's keys: the toolkit's key mapped to the key table, and the
// commands behind it. GUI thread; keys also arrive while a transition runs
// (it processes events between its frames).
#include "show/qt/MainWindow.h"

#include "character/qt/frmDescript.h"
#include "character/qt/oaAssist.h"
#include "platform/OutputVolume.h"
#include "dialog/qt/Session.h"
#include "show/SetWallPaper.h"
#include "show/music/MusicPlaylist.h"
#include "toolkit/MessageBoxes.h"
#include "transitions/qt/PicShow.h"
#include "util/Global.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cstdlib>

namespace vm {
namespace {

// Letters and digits share their codes; the rest the table names, or nothing.
int VirtualKey(int qtKey)
{
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    switch (qtKey) {
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Delete: return vk::Delete;
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: case Qt::Key_AltGr: return vk::Menu;
    case Qt::Key_Meta: case Qt::Key_Super_L: case Qt::Key_Hyper_L: return vk::LWin;
    case Qt::Key_Super_R: case Qt::Key_Hyper_R: return vk::RWin;
    case Qt::Key_CapsLock: return vk::Capital;
    case Qt::Key_NumLock: return vk::NumLock;
    case Qt::Key_ScrollLock: return vk::Scroll;
    default: return vk::Other;
    }
}

// Marks an arrow's step while its transition runs: arrows pressed meanwhile
// are dropped rather than stacked one transition inside the other.
struct StepGuard {
    bool& flag;
    explicit StepGuard(bool& f) : flag(f) { flag = true; }
    ~StepGuard() { flag = false; }
};

} // namespace

void TfrmMain::keyPressEvent(QKeyEvent* event)
{
    ShowKeyEvent key;
    key.key = VirtualKey(event->key());
    key.ctrl = (event->modifiers() & Qt::ControlModifier) || key.key == vk::Control;
    // The system repeats a held key as a release and a press at the same
    // moment; while the show is busy the toolkit doesn't always pair them up.
    key.autoRepeat = event->isAutoRepeat() ||
                     (event->key() == lastRelease_.key && event->timestamp() - lastRelease_.timestamp <= 1);
    key.paused = global::Paused;
    GuardHandler(this, [&] { HandleKey(key); });
    event->accept();
}

void TfrmMain::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        lastRelease_ = {event->key(), event->timestamp()};
    event->accept();
}

ShortcutSwitches TfrmMain::Switches() const
{
    const TShowSettings& s = session_.Settings();
    return {s.Pause, s.Wallpaper, s.Description, s.Delete, s.Music};
}

void TfrmMain::HandleKey(const ShowKeyEvent& key)
{
    if (closing_)
        return;
    const ShowKeyCommands commands = CommandsForKey(key, Switches());
    RunShowCommand(commands.volume);
    RunShowCommand(commands.command);
}

void TfrmMain::RunShowCommand(ShowCommand command)
{
    switch (command) {
    case ShowCommand::None: break;
    case ShowCommand::VolumeUp: SetVolume(true); break;
    case ShowCommand::VolumeDown: SetVolume(false); break;
    case ShowCommand::Resume: Resume(); break;
    case ShowCommand::Pause: Pause(); break;
    case ShowCommand::SetWallpaper: WallpaperKey(); break;
    case ShowCommand::EditDescription: DescriptionKey(); break;
    case ShowCommand::DeletePhoto: DeleteKey(); break;
    case ShowCommand::UndoDelete: UndoDeleteKey(); break;
    case ShowCommand::ToggleFavourite: FavouriteKey(); break;
    case ShowCommand::HidePhoto: HideKey(); break;
    case ShowCommand::ToggleMusic: MusicKey(); break;
    case ShowCommand::NextPhoto: NextPhotoKey(); break;
    case ShowCommand::PreviousPhoto: PreviousPhotoKey(); break;
    case ShowCommand::EndShow: close(); break;
    }
}

void TfrmMain::SetHintBulb(bool on)
{
    if (session_.HasAssistant())
        session_.astFrog().SetHintBulb(on);
}

// Hidden, however often it is asked: a display count that sinks with each
// resume would keep the pointer hidden in the editor later.
void TfrmMain::HideCursor()
{
    if (cursorCount_ >= 0)
        CursorStep(-(cursorCount_ + 1));
}

void TfrmMain::ResumeTimer()
{
    if (!showRunning_ || closing_)
        return;
    if (askAgainMs_)
        Timer1->start(*askAgainMs_); // a step under way (also Right while paused) waits for its photo
    else if (!global::Paused && session_.Settings().Stay > 0)
        Timer1->start(session_.Settings().Stay);
}

// A step still waiting for the worker's photo is given up: the photo stays
// prepared and comes with the next step, a whole stay later.
void TfrmMain::DropStepUnderWay()
{
    askAgainMs_.reset();
    if (stepper_)
        stepper_->DropStepUnderWay();
}

void TfrmMain::Pause()
{
    global::Paused = true;
    SetHintBulb(true);
    // Held before the transition below, so that neither the timer nor the
    // mouse can act while it runs.
    global::MouseHold = true;
    Timer1->stop();
    DropStepUnderWay();
    if (PicShow1->Running() && !previousPhoto_.empty()) {
        // The photo that was on screen when the key went down comes back.
        PicShow1->Stop();
        const std::string previous = previousPhoto_;
        history_.StandOn(previous);
        ShowPhoto(previous, false);
    }
}

void TfrmMain::Resume()
{
    global::Paused = false;
    SetHintBulb(false);
    global::MouseHold = false;
    if (showRunning_)
        HideCursor();
    ResumeTimer();
}

void TfrmMain::Say(const char* key)
{
    if (quietNow_ || !session_.Settings().SpeakDescript || !session_.HasAssistant() || !session_.astFrog().IsShown())
        return;
    session_.astFrog().Speak(session_.sml().Text(key, ""), 0);
}

void TfrmMain::WallpaperKey()
{
    if (currentPhoto_.empty())
        return;
    const std::string photo = currentPhoto_;
    Say("strSetWallpaper");
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    // A photo that is no JPEG throws the decoder's error here: nothing written.
    const WallpaperOutcome outcome = SetWallPaper(photo, desktop ? desktop : "");
    switch (outcome.kind) {
    case WallpaperOutcome::Kind::Applied:
        Say("strWallpaperSet");
        break;
    case WallpaperOutcome::Kind::Unsupported:
        session_.SuiMsgBox(0, "strWallpaperUnsupported", "strErr", "\r\n" + WallpaperBitmapPath());
        break;
    case WallpaperOutcome::Kind::Failed:
        session_.SuiMsgBox(0, "strWallpaperFailed", "strErr", "\r\n" + outcome.detail);
        break;
    }
}

void TfrmMain::DescriptionKey()
{
    if (currentPhoto_.empty())
        return;
    if (!frmDescript_) {
        DescriptHost host;
        host.currentPhotoPath = [this] { return currentPhoto_; };
        host.setPointerVisible = [this](bool visible) {
            if (visible)
                CursorStep(+1);
            else
                HideCursor();
        };
        host.resumeShow = [this] {
            descriptionEdited_ = true;
            global::Paused = false;
            global::MouseHold = false;
            SetHintBulb(false);
            ResumeTimer();
        };
        frmDescript_ = new TfrmDescript(std::move(host), session_.sml().LangFile(), this);
    }
    // The next photo waits for the editor: its caption would close the editor and
    // lose what is being typed. Closing the editor starts the timer again.
    Timer1->stop();
    if (session_.HasAssistant() && session_.astFrog().IsShown()) {
        TAssistant& frog = session_.astFrog();
        frog.CloseBalloon();
        frog.SetCustomBalloon(frmDescript_);
        frog.ShowCustomBalloon();
    } else {
        frmDescript_->Execute(); // no character on screen: centred
    }
    activateWindow();
    setFocus();
}

void TfrmMain::DeleteKey()
{
    if (currentPhoto_.empty())
        return;
    const std::string photo = currentPhoto_;
    // The photo asked about stays on screen while the box is open.
    const bool timerWasActive = Timer1->isActive();
    Timer1->stop();
    if (session_.SuiMsgBox(2, "strDelete", "strSure", "\r\n" + photo) == 6) {
        // Into the desktop's trash, never erased: Backspace brings it back.
        const TrashOutcome trashed = MoveToTrash(photo);
        if (!trashed.Ok()) {
            session_.SuiMsgBox(0, "strDeleteFailed", "strErr", "\r\n" + trashed.error);
        } else {
            lastTrashed_ = trashed.entry;
            stepper_->Withdrawn(photo); // the worker may have it decoded already
            Say("strTrashed");
        }
    }
    if (timerWasActive)
        ResumeTimer();
}

void TfrmMain::UndoDeleteKey()
{
    if (!lastTrashed_)
        return;
    const std::string failed = RestoreFromTrash(*lastTrashed_);
    if (!failed.empty()) {
        session_.SuiMsgBox(0, "strRestoreFailed", "strErr", "\r\n" + failed);
        return;
    }
    stepper_->Order().Added({lastTrashed_->originalPath}); // back into the rest of the cycle
    lastTrashed_.reset();
    Say("strRestored");
}

void TfrmMain::FavouriteKey()
{
    if (currentPhoto_.empty())
        return;
    const std::vector<std::string> favourites = stepper_->Order().Favourites();
    const bool favourite = std::find(favourites.begin(), favourites.end(), currentPhoto_) == favourites.end();
    stepper_->Order().SetFavourite(currentPhoto_, favourite);
    Say(favourite ? "strFavourite" : "strNoFavourite");
}

// The photo goes for good (the settings' Photo page can bring it back): out of the
// order and the history, and the next one comes at once.
void TfrmMain::HideKey()
{
    if (currentPhoto_.empty() || !showRunning_)
        return;
    const std::string photo = currentPhoto_;
    stepper_->Order().Hide(photo);
    stepper_->Withdrawn(photo);
    history_.Forget(photo);
    Say("strHidden");
    if (!stepping_) {
        const StepGuard guard(stepping_);
        Timer1Timer();
    }
}

void TfrmMain::MusicKey()
{
    if (!music_)
        return;
    music_->TogglePause(); // the player's errors are swallowed there
    QApplication::processEvents();
}

// A photo of the history, brought like a step of the show: its transition,
// its caption, and the timer counts the stay from now unless paused.
void TfrmMain::StepToPhoto(const std::string& path)
{
    Timer1->stop();
    DropStepUnderWay();
    if (ShowPhoto(path, false) == PhotoStep::Shown && session_.Settings().SpeakDescript && !closing_)
        speak();
    ResumeTimer();
}

void TfrmMain::NextPhotoKey()
{
    if (!showRunning_ || stepping_)
        return;
    const StepGuard guard(stepping_);
    if (!history_.AtNewest())
        if (const auto later = history_.Forward()) {
            StepToPhoto(*later);
            return;
        }
    Timer1Timer();
}

void TfrmMain::PreviousPhotoKey()
{
    if (!showRunning_ || stepping_)
        return;
    const StepGuard guard(stepping_);
    if (const auto earlier = history_.Back())
        StepToPhoto(*earlier);
}

} // namespace vm
