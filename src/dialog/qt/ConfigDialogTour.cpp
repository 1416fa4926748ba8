// The frog as guide in the settings dialog: it comes on screen beside the
// dialog, introduces itself on the first run, leads the five-step tour with a
// blinking bar under the control to use next, and speaks the hint of the
// control under the mouse.
#include "dialog/qt/ConfigDialog.h"

#include "character/qt/oaAssist.h"
#include "dialog/qt/ConfigPage.h"
#include "dialog/qt/Session.h"
#include "settings/Config.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace vm {
namespace {

// Compared with BalloonKind() to tell whether the balloon showing is the hint dialog.
constexpr int kHintDialogKind = 3;
// Tab index of the About page, the seventh tab added in BuildControls.
constexpr int kAboutPage = 6;

} // namespace

void TfrmConfig::BuildGuide()
{
    // A single-shot 100 ms timer started by showEvent, so the frog comes on screen just after the
    // dialog.
    tmrAst = new QTimer(this);
    tmrAst->setObjectName("tmrAst");
    tmrAst->setInterval(100);
    tmrAst->setSingleShot(true);
    connect(tmrAst, &QTimer::timeout, this, [this] { GuardHandler(this, [&] { tmrAstTimer(); }); });

    tmrBar = new QTimer(this);
    tmrBar->setObjectName("tmrBar");
    // Each 500 ms tick toggles the bar, so it blinks on for half a second and off for half a
    // second.
    tmrBar->setInterval(500);
    connect(tmrBar, &QTimer::timeout, this, &TfrmConfig::tmrBarTimer);

    PopupMenu1 = Named<QMenu>("PopupMenu1", this);
    pmiMove = PopupMenu1->addAction("Allow Move");
    pmiMove->setObjectName("pmiMove");
    pmiMove->setCheckable(true);
    pmiPrompt = PopupMenu1->addAction("Allow Prompt");
    pmiPrompt->setObjectName("pmiPrompt");
    pmiPrompt->setCheckable(true);
    // Prompting is on until tmrAstTimer reads the stored switch.
    pmiPrompt->setChecked(true);
    pmiHide = PopupMenu1->addAction("Hide");
    pmiHide->setObjectName("pmiHide");
    pmiAbout = PopupMenu1->addAction("About..");
    pmiAbout->setObjectName("pmiAbout");
    // The check items toggle their marks themselves.
    connect(pmiHide, &QAction::triggered, this, [this] { GuardHandler(this, [&] { pmiHideClick(); }); });
    connect(pmiAbout, &QAction::triggered, this, [this] { PageControl1->setCurrentIndex(kAboutPage); });
    connect(btnAst, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { suitempbtnAstClick(); }); });

    // Only the photo and music tabs are tour events; other tabs are ignored.
    auto pageShown = [this](int index) {
        if (index == 0)
            TourEventHappened(TourEvent::PhotoPageShown);
        else if (index == 1)
            TourEventHappened(TourEvent::MusicPageShown);
    };
    connect(PageControl1, &QTabWidget::currentChanged, this, pageShown);
    // The tour asks for a click on a tab whose page may be open already.
    connect(PageControl1, &QTabWidget::tabBarClicked, this, [this, pageShown](int index) {
        // currentChanged fires only when the tab changes, so this covers a click on the open tab
        // without sending the event twice.
        if (index == PageControl1->currentIndex())
            pageShown(index);
    });
    // The application-wide filter sees Enter and Leave of every widget; eventFilter keeps only
    // those of this window.
    qApp->installEventFilter(this);
}

void TfrmConfig::tmrAstTimer()
{
    tmrAst->stop();
    // The mouse point starts at the dialog's position until the mouse enters the pages.
    mousePoint_ = pos();
    // Returning when already started keeps a second show from installing the menu and handlers
    // again.
    if (!session_.HasAssistant() || assistantStarted_)
        return;
    btnAst->setText(Q(sml().Text("strHideElf", "Hide the frog")));
    // Menu and handlers are installed before the library check, so the destructor's menu test
    // clears them even when no frog starts.
    astFrog().SetPopupMenu(PopupMenu1);
    astFrog().OnClick = [this](TAssistant&) { GuardHandler(this, [&] { astFrogClick(); }); };
    astFrog().OnDragging = [this](TAssistant&) { GuardHandler(this, [&] { astFrogDragging(); }); };
    astFrog().OnHintTopicClick = [this](TAssistant&, int topic) { GuardHandler(this, [&] { astFrogHintTopicClick(topic); }); };

    // No library (or a broken one): no character, no tour; the dialog works alone.
    const std::string library = astFrog().ActorLibrary();
    if (library.empty() || !QFileInfo::exists(Q(library))) {
        // assistantStarted_ stays false, so hints and tour events are ignored until AstPathChosen
        // loads a library.
        btnAst->setEnabled(false);
        return;
    }
    assistantStarted_ = true;
    const SettingsStore& store = session_.Store();
    pmiPrompt->setChecked(ReadSetting(store, &TShowSettings::ShowPrompt));
    pmiMove->setChecked(ReadSetting(store, &TShowSettings::AssistantMove));
    // A frog stored as hidden stays hidden; the prompt and move switches are still read, and the
    // button offers to show it.
    if (!ReadSetting(store, &TShowSettings::ShowAssistant)) {
        btnAst->setText(Q(sml().Text("strShowElf", "Show the frog")));
        return;
    }
    astFrog().SetVisible(true);
    // The stored place wins; the default is worked out from the dialog's position and the stage
    // height.
    const Point place = DefaultAssistantPlace(x(), y(), astFrog().StageHeight());
    astFrog().MoveTo(ReadSetting(store, &TShowSettings::AssistantX, int32_t(place.x)),
                     ReadSetting(store, &TShowSettings::AssistantY, int32_t(place.y)));
    // closed_ covers a dialog closed before the timer fired.
    if (session_.FirstRun() && !closed_)
        Introduce();
}

void TfrmConfig::Introduce()
{
    THintDlgOptions hint = astFrog().HintDlg();
    hint.Topics.Clear();
    // Topic ids 1 and 2 are the ones astFrogHintTopicClick answers.
    hint.Topics.Add(sml().Text("strStart", "Start the tour"), TTopicOptions{1});
    hint.Topics.Add(sml().Text("strReadHelp", "Read the help"), TTopicOptions{2});
    hint.Title = sml().Text("strWelcome", "Welcome") + "\r\n";
    hint.Description = sml().Text("strFirst") + "\r\n";
    astFrog().SetHintDlg(hint);
    astFrog().ShowHintDlg();
}

void TfrmConfig::astFrogHintTopicClick(int topicId)
{
    if (topicId == 1)
        TourEventHappened(TourEvent::Started);
    else if (topicId == 2)
        OpenHelp();
}

void TfrmConfig::astFrogClick()
{
    // A click brings the introduction back unless the hint dialog is already showing.
    if (astFrog().BalloonKind() != kHintDialogKind)
        Introduce();
}

void TfrmConfig::astFrogDragging()
{
    // The place chosen by dragging is the frog's place in the show too.
    if (auto* speX = findChild<QSpinBox*>("speX"))
        speX->setValue(astFrog().StageLeft());
    if (auto* speY = findChild<QSpinBox*>("speY"))
        speY->setValue(astFrog().StageTop());
}

std::string TfrmConfig::HintOf(QWidget* widget, QPoint globalPos) const
{
    // The walk stops at the dialog; the nearest widget with a non-empty Hint wins.
    for (QWidget* w = widget; w && w != this; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            const int tab = tabs->tabAt(tabs->mapFromGlobal(globalPos));
            QWidget* page = tab >= 0 ? PageControl1->widget(tab) : nullptr;
            // A tab bar gives the hint of the page whose tab is under the cursor, or none between
            // tabs.
            return page ? S(page->property("Hint").toString()) : std::string();
        }
        const QString hint = w->property("Hint").toString();
        if (!hint.isEmpty())
            return S(hint);
        if (qobject_cast<ConfigPage*>(w)) // the page's own hint belongs to its tab
            return {};
    }
    return {};
}

bool TfrmConfig::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Every event is passed on to the base filter; this only watches Enter and Leave and never
    // consumes an event.
    if (type != QEvent::Enter && type != QEvent::Leave)
        return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Widgets of other windows, and any event before the frog has started, are left alone.
    if (!widget || widget->window() != this || !assistantStarted_)
        return QDialog::eventFilter(watched, event);
    // What is under the mouse now: a leave uncovers the parent, which gets no enter.
    const QPoint at = QCursor::pos();
    QWidget* under = QApplication::widgetAt(at);
    if (under && under->window() != this)
        under = nullptr;
    if (under && PageControl1->isAncestorOf(under))
        mousePoint_ = at;
    const std::string hint = under ? HintOf(under, at) : std::string();
    // The same hint twice in a row is not spoken again.
    if (hint != lastHint_) {
        lastHint_ = hint;
        // Speaking waits for the frog's walk with events flowing: never inside
        // the event being delivered, and one hint at a time (the newest wins).
        const bool queued = hintQueued_ || hintSpeaking_;
        // Example: hints A, B and C arrive while A is being spoken. B and C only set hintQueued_,
        // and after A the loop speaks lastHint_, which is C, so B is never spoken.
        hintQueued_ = true;
        if (!queued)
            QTimer::singleShot(0, this, [this] {
                GuardHandler(this, [&] {
                    while (hintQueued_ && !closed_) {
                        hintQueued_ = false;
                        hintSpeaking_ = true;
                        ApplicationEvents1Hint(lastHint_);
                        hintSpeaking_ = false;
                    }
                });
                // Cleared after GuardHandler as well, so a failure inside the loop leaves no flag
                // set that would block the next hint.
                hintQueued_ = hintSpeaking_ = false;
            });
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmConfig::ApplicationEvents1Hint(const std::string& hint)
{
    if (!assistantStarted_ || closed_)
        return;
    // ReactToHint decides from this state; this method only carries out its actions, in order:
    // close the balloon, walk, speak.
    HintState state;
    state.hintDialogOpen = astFrog().BalloonKind() == kHintDialogKind;
    state.characterVisible = astFrog().Visible();
    state.tourRunning = tour_.Running();
    state.allowMove = pmiMove->isChecked();
    state.allowPrompt = pmiPrompt->isChecked();
    state.mouseX = mousePoint_.x();
    state.mouseY = mousePoint_.y();
    const HintAction action = ReactToHint(state, hint);
    if (action.closeBalloon)
        astFrog().CloseBalloon();
    if (action.walkTo)
        astFrog().MoveTo(action.walkTo->x, action.walkTo->y);
    if (action.speak) {
        astFrog().Speak(action.text, HintAction::kSpeakMs);
        // After speaking, focus goes back to the dialog.
        activateWindow();
    }
}

void TfrmConfig::suitempbtnAstClick()
{
    // Toggles the frog, and the button's text with it; nothing happens before the frog has
    // started.
    if (!assistantStarted_)
        return;
    const bool show = !astFrog().Visible();
    astFrog().SetVisible(show);
    btnAst->setText(Q(sml().Text(show ? "strHideElf" : "strShowElf")));
}

// Unlike the button, the menu item hides the frog without checking assistantStarted_.
void TfrmConfig::pmiHideClick()
{
    astFrog().CloseBalloon();
    astFrog().SetVisible(false);
    btnAst->setText(Q(sml().Text("strShowElf", "Show the frog")));
}

void TfrmConfig::suitempButton5Click()
{
    // The file dialog opens in the folder of the current library and lists .elf files.
    const QString file = QFileDialog::getOpenFileName(this, {}, QFileInfo(Q(astFrog().ActorLibrary())).path(), "*.elf (*.elf)");
    if (!file.isEmpty())
        AstPathChosen(S(file));
}

void TfrmConfig::AstPathChosen(const std::string& path)
{
    auto* edtAstPath = findChild<QLineEdit*>("edtAstPath");
    // An empty choice, or the path already in the edit box, changes nothing.
    if (path.empty() || S(edtAstPath->text()) == path)
        return;
    edtAstPath->setText(Q(path));
    const bool wasVisible = astFrog().Visible();
    // A shown frog is hidden while the library is swapped and shown again afterwards.
    if (wasVisible)
        astFrog().Hide(false);
    session_.SetAssistantLibrary(path);
    if (astFrog().ActorLibrary().empty())
        return; // a broken file: the frog stays away, the dialog goes on
    // A frog that had started but was hidden stays hidden with the new library.
    if (wasVisible) {
        astFrog().Show(false);
    } else if (!assistantStarted_) {
        // The library was missing when the dialog opened: now there is a frog.
        assistantStarted_ = true;
        btnAst->setEnabled(true);
        astFrog().SetVisible(true);
        btnAst->setText(Q(sml().Text("strHideElf", "Hide the frog")));
    }
}

void TfrmConfig::TourEventHappened(TourEvent event)
{
    if (!assistantStarted_ || closed_)
        return;
    // tour_.Handle gives a step only when the event moves the tour on; the step then runs through
    // GuardHandler.
    if (const std::optional<TourStep> step = tour_.Handle(event))
        GuardHandler(this, [&] { StepByStep(*step); });
}

// Returns the widget whose coordinates place is in: the control's parent for buttons, PageControl1
// for tabs, or null for an unknown anchor.
QWidget* TfrmConfig::BarAnchorWidget(BarAnchor anchor, Rect& place) const
{
    auto under = [&place](QWidget* control) {
        const QRect g = control->geometry();
        place = {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
        return control->parentWidget();
    };
    auto tab = [&](int index) -> QWidget* {
        QTabBar* bar = PageControl1->tabBar();
        // tabRect is in the tab bar's coordinates, so it is shifted by the bar's offset inside
        // PageControl1. For example, a 60 by 20 tab at (4, 2) in a bar at (0, 0) gives place {4,
        // 2, 64, 22}.
        const QRect r = bar->tabRect(index).translated(bar->mapTo(PageControl1, QPoint(0, 0)));
        place = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        return PageControl1;
    };
    switch (anchor) {
    case BarAnchor::PhotoTab: return tab(0);
    case BarAnchor::MusicTab: return tab(1);
    case BarAnchor::AddFolderButton: return under(findChild<QWidget*>("btnAddDir"));
    case BarAnchor::AddMusicButton: return under(findChild<QWidget*>("btnAddMusic"));
    case BarAnchor::OkButton: return under(findChild<QWidget*>("btnOk"));
    }
    return nullptr;
}

void TfrmConfig::StepByStep(const TourStep& step)
{
    Rect control;
    QWidget* parent = BarAnchorWidget(step.anchor, control);
    // The bar goes under the control, placed by BarUnder in the parent's coordinates.
    Hilight(parent, BarUnder(control));
    const std::string text = sml().Text(step.textKey);
    // A hint-dialog step clears the topics and title so only the step's text shows; otherwise the
    // text is spoken with a duration of 0.
    if (step.asHintDialog) {
        THintDlgOptions hint = astFrog().HintDlg();
        hint.Topics.Clear();
        hint.Title.clear();
        hint.Description = text;
        astFrog().SetHintDlg(hint);
        astFrog().ShowHintDlg();
    } else {
        astFrog().Speak(text, 0);
    }
}

void TfrmConfig::Hilight(QWidget* parent, const Rect& bar)
{
    // One bar widget is made on the first call and reparented to each later anchor's parent.
    if (!shpBar_) {
        shpBar_ = new QWidget(parent);
        shpBar_->setObjectName("shpBar");
        shpBar_->setAttribute(Qt::WA_StyledBackground);
        // The bar lets mouse events through, so the highlighted control stays clickable.
        shpBar_->setAttribute(Qt::WA_TransparentForMouseEvents);
        shpBar_->setStyleSheet("#shpBar { background: #ff0000; border: 1px solid #ff0000; border-radius: 1px; }");
    } else if (shpBar_->parentWidget() != parent) {
        shpBar_->setParent(parent);
    }
    // The bar is two pixels tall and as wide as the bar rectangle; raise keeps it above its
    // siblings, and start restarts the blink.
    shpBar_->setGeometry(bar.Left, bar.Top, bar.Right - bar.Left, 2);
    shpBar_->show();
    shpBar_->raise();
    tmrBar->start();
}

void TfrmConfig::tmrBarTimer()
{
    // Each tick flips visibility; the close step stops the timer.
    if (shpBar_)
        shpBar_->setVisible(!shpBar_->isVisible());
}

} // namespace vm
