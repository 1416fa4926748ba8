#pragma once
// TfrmMain: the full-screen show. It starts from the captured desktop, brings
// in one fitted photo after another through random transitions on its timer,
// and ends with a transition back to the desktop. GUI thread only.
#include "platform/Trash.h"
#include "platform/X11Desktop.h"
#include "raster/Bitmap.h"
#include "show/MouseMoves.h"
#include "show/OnThisDay.h"
#include "show/PhotoHistory.h"
#include "show/QuietShow.h"
#include "show/ShowKeys.h"
#include "show/ShowStepper.h"
#include "show/music/MusicPlaylist.h"
#include "show/qt/OtherScreens.h"

#include <QWidget>
#include <memory>
#include <optional>

class QTimer;

namespace vm {

class Session;
class TfrmDescript;
class TPicShow;

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Captures the desktop now, before the window covers it.
    explicit TfrmMain(Session& session, QWidget* parent = nullptr);
    ~TfrmMain() override;

    TPicShow* PicShow() const { return PicShow1; }
    QTimer* Timer() const { return Timer1; }
    const std::string& CurrentPhoto() const { return currentPhoto_; }
    const PhotoHistory& History() const { return history_; }
    // The description editor, made when D first needs it (null before).
    TfrmDescript* Descript() const { return frmDescript_; }

    // Shows one photo as the show's next step; false when its file is missing
    // (reported in a box) or can't be read (reported on standard error).
    bool ShowPicture(const std::string& path);

    // One key going down, through the key table: what keyPressEvent does with
    // the toolkit's key. Errors reach the caller.
    void HandleKey(const ShowKeyEvent& key);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PicShowEvent(QObject* watched, QEvent* event);
    void FormShow();
    void Timer1Fired();
    void Timer1Timer();
    void OnTimerShow();
    void FormClose();
    bool MusicStart();
    void CursorStep(int delta);
    // The character's part of the show.
    void PlaceAndShowCharacter();
    void speak();
    void HideCharacter();
    void FollowQuietHours();
    // The keys' commands (MainWindowKeys.cpp).
    enum class PhotoStep { Shown, Missing, Unreadable };
    PhotoStep ShowPhoto(const std::string& path, bool fromOrder);
    PhotoStep ShowPrepared(PreparedPhoto photo, bool fromOrder);
    CaptionFacts CaptionFactsWanted() const;
    void RunShowCommand(ShowCommand command);
    void Pause();
    void Resume();
    void ResumeTimer();
    void DropStepUnderWay();
    void SetHintBulb(bool on);
    void Say(const char* key);
    void WallpaperKey();
    void DescriptionKey();
    void DeleteKey();
    void UndoDeleteKey();
    void FavouriteKey();
    void HideKey();
    void MusicKey();
    void StepToPhoto(const std::string& path);
    void NextPhotoKey();
    void PreviousPhotoKey();
    void HideCursor();
    ShortcutSwitches Switches() const;

    Session& session_;
    TPicShow* PicShow1 = nullptr;
    QTimer* Timer1 = nullptr;
    Bitmap desktop_;
    std::unique_ptr<ShowStepper> stepper_; // made when the show starts
    std::unique_ptr<OnThisDay> onThisDay_; // the day's anniversaries first; photo dates learnt meanwhile
    std::unique_ptr<MusicPlaylist> music_;
    std::string currentPhoto_;
    std::string previousPhoto_;
    PhotoFacts currentFacts_;        // what the current photo's caption reads from its files
    bool descriptionEdited_ = false; // the editor closed since the facts of the next caption were read
    MouseMoves mouseMoves_;
    bool closing_ = false;
    bool started_ = false;
    bool showRunning_ = false; // photos are coming: the start got past music and sleep
    PhotoHistory history_;
    bool stepping_ = false; // an arrow's photo is coming in
    std::optional<TrashEntry> lastTrashed_; // the photo the Delete key moved last, for Backspace
    struct {
        int key = 0;
        quint64 timestamp = 0;
    } lastRelease_;
    TfrmDescript* frmDescript_ = nullptr; // owned as a child window
    int cursorCount_ = 0; // visible while >= 0, as the system's display count
    std::optional<ScreenSaverInhibitor> inhibitor_;
    std::unique_ptr<OtherScreens> otherScreens_; // the show on every other screen
    std::optional<int> askAgainMs_;              // the step under way asks again this soon
    QuietHours quiet_;
    bool quietNow_ = false;     // within the quiet hours: no music, no words
    bool musicQuieted_ = false; // the quiet hours paused the music
};

} // namespace vm
