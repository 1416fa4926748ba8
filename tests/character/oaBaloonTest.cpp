// The balloon window offscreen: its title and accessible name, the opening,
// the close timer, Escape, passive clicks, suspension, the hint dialog's
// topics and paging, and its shape.
#include "character/qt/oaBaloon.h"
#include "toolkit/FlatButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

#include <thread>

#include <gtest/gtest.h>

using namespace vm;

namespace {

// The fixture uses a frameless 128x128 tool window at (500,400) as the anchor. It counts the
// balloon's show and hide callbacks.
class Balloon : public testing::Test {
protected:
    void SetUp() override
    {
        TAssistantBalloon::SetOpeningStepScale(0);
        stage_.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        stage_.setGeometry(500, 400, 128, 128);
        stage_.show();
        // The anchor is what the tail points at and what placement is measured from.
        // NoAnchorCentresTheBalloonWithoutTail clears it.
        balloon_.SetAnchor(&stage_);
        balloon_.OnBalloonShow = [this](TAssistantBalloon*) { ++shows_; };
        balloon_.OnBalloonHide = [this](TAssistantBalloon*) { ++hides_; };
    }
    void TearDown() override { TAssistantBalloon::SetOpeningStepScale(100); }

    // This waits up to 2 s for the balloon to be shown and done opening. It returns false on
    // timeout, so ASSERT_TRUE stops the test there.
    bool Opened() { return QTest::qWaitFor([&] { return balloon_.IsShown() && !balloon_.IsOpening(); }, 2000); }

    // This builds hint options with a title, a question and count topics whose captions differ
    // only by their number.
    THintDlgOptions Topics(int count)
    {
        THintDlgOptions hint;
        hint.Title = "Photo folders";
        hint.Description = "What would you like to know?";
        for (int i = 0; i < count; ++i)
            hint.Topics.Add("How do I add the folder number " + std::to_string(i) + "?");
        return hint;
    }

    QWidget stage_;
    TAssistantBalloon balloon_;
    int shows_ = 0;
    int hides_ = 0;
};

TEST_F(Balloon, DefaultsOfEveryOptionObject)
{
    const TBalloonOptions& look = balloon_.Options();
    EXPECT_EQ(look.Color, 12648447);
    EXPECT_EQ(look.BorderColor, 0);
    EXPECT_TRUE(look.Office2000Look);
    EXPECT_FALSE(look.AlphaBlend);
    EXPECT_EQ(look.AlphaBlendValue, 255);
    EXPECT_EQ(balloon_.TipsDlg().TipIndex, -1);
    EXPECT_EQ(balloon_.TipsDlg().VisibleButtons, tbClose | tbNext | tbBack);
    EXPECT_EQ(balloon_.TipsDlg().Icon, "OABULBICON");
    EXPECT_EQ(balloon_.GuideDlg().VisibleButtons, gbClose | gbOptions | gbTips | gbSearch);
    EXPECT_TRUE(balloon_.GuideDlg().AcceptRequest);
    EXPECT_FALSE(balloon_.GuideDlg().RequestResult);
    EXPECT_FALSE(balloon_.MsgDlg().CheckBox.Visible);
    EXPECT_TRUE(balloon_.MsgDlg().CheckBox.Enabled);
    EXPECT_FALSE(balloon_.MsgDlg().CheckBox.AllowGrayed);
    EXPECT_EQ(balloon_.Kind(), bkNone);
}

TEST_F(Balloon, TopicOptionsStreamRoundTrips)
{
    TTopicsList list;
    // Only topic "a" gets options. "b" keeps the defaults, which read back as TopicID -1.
    list.Add("a", {.TopicID = 4, .Flags = tfBold | tfHoverUnderline, .OnClick = {}});
    list.Add("b");
    // The exact expected bytes pin the stream format that ReadOptionsStream must accept.
    const std::string bytes = list.WriteOptionsStream();
    EXPECT_EQ(bytes, std::string("\x04\x00\x00\x00\x14\xFF\xFF\xFF\xFF\x00", 10));
    TTopicsList copy;
    // The copy gets the same two topics first, because reading applies options to topics that
    // already exist.
    copy.Add("a");
    copy.Add("b");
    ASSERT_TRUE(copy.ReadOptionsStream(bytes));
    EXPECT_EQ(copy.Options(0).TopicID, 4);
    EXPECT_EQ(copy.Options(0).Flags, tfBold | tfHoverUnderline);
    EXPECT_EQ(copy.Options(1).TopicID, -1);
    // A stream cut to 7 of its 10 bytes is rejected with false.
    EXPECT_FALSE(copy.ReadOptionsStream(bytes.substr(0, 7)));
}

TEST_F(Balloon, SpeechNamesTheWindowAfterItsText)
{
    balloon_.ShowText("Sunset over the lake", 0);
    EXPECT_EQ(balloon_.Kind(), bkSpeech);
    // A speech balloon with timeout 0 is passive: AClickClosesAPassiveBalloon shows that a click
    // closes it.
    EXPECT_TRUE(balloon_.IsPassive());
    ASSERT_TRUE(Opened());
    EXPECT_EQ(balloon_.windowTitle(), "Sunset over the lake");
    EXPECT_EQ(balloon_.accessibleName(), "Sunset over the lake");
    EXPECT_TRUE(balloon_.ClientPanel()->isVisible());
    // A single short text still gets the 175-pixel minimum width.
    EXPECT_EQ(balloon_.ClientPanel()->width(), 175) << "one short text: the minimum width";
    EXPECT_EQ(shows_, 1);
    // With an anchor the tail position is at least 1. Without one it is 0, as
    // NoAnchorCentresTheBalloonWithoutTail checks.
    EXPECT_GE(balloon_.TailPosition(), 1);
    // Shown without taking the focus (the offscreen platform activates anyway; the e2e check looks).
    EXPECT_TRUE(balloon_.windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(balloon_.testAttribute(Qt::WA_ShowWithoutActivating));
}

TEST_F(Balloon, LongSpeechWrapsInsideTheMinimumWidth)
{
    balloon_.ShowText("The frog sits on a lily pad and tells everyone about this photo of the lake at dawn, "
                      "with mist over the water and a heron in the reeds.",
                      0);
    ASSERT_TRUE(Opened());
    EXPECT_EQ(balloon_.ClientPanel()->width(), 175);
    // The long text wraps to more than three lines instead of widening the panel. The label stays
    // 161 wide, 14 less than the panel.
    EXPECT_GT(balloon_.MsgLabel()->height(), 3 * QFontMetrics(balloon_.MsgLabel()->font()).height());
    EXPECT_EQ(balloon_.MsgLabel()->width(), 161);
}

TEST_F(Balloon, TheShapeIsTheBodyAndTailBesideTheAnchor)
{
    balloon_.ShowText("Hello", 0);
    ASSERT_TRUE(Opened());
    const Placement& p = balloon_.CurrentPlacement();
    ASSERT_TRUE(p.tail);
    const QRegion mask = balloon_.mask();
    const QPoint base((*p.tail)[0].x, (*p.tail)[0].y);
    // The body's centre is inside the window mask. Its top-left corner is outside because the body
    // corners are rounded.
    EXPECT_TRUE(mask.contains(QPoint(p.bodyOffset.x + p.bodyWidth / 2, p.bodyOffset.y + p.bodyHeight / 2)));
    EXPECT_FALSE(mask.contains(QPoint(p.bodyOffset.x, p.bodyOffset.y))) << "rounded corner";
    EXPECT_EQ(balloon_.geometry(), QRect(p.window.left, p.window.top, p.window.Width(), p.window.Height()));
    // Tail point 2 is relative to the window. Adding the window position gives a screen point,
    // which must lie inside the stage.
    const QPoint tip = QPoint((*p.tail)[2].x, (*p.tail)[2].y) + balloon_.pos();
    EXPECT_TRUE(stage_.geometry().contains(tip)) << "the tail points into the stage";
    (void)base;
}

TEST_F(Balloon, OpacityGoesToTheWindow)
{
    TBalloonOptions look;
    look.AlphaBlend = true;
    look.AlphaBlendValue = 128;
    balloon_.SetOptions(look);
    // 128 gives an opacity of 128/255, about 0.502.
    EXPECT_NEAR(balloon_.windowOpacity(), 128 / 255.0, 0.01);
    look.AlphaBlend = false;
    balloon_.SetOptions(look);
    // With AlphaBlend off the window is fully opaque again, even though AlphaBlendValue is still
    // 128.
    EXPECT_EQ(balloon_.windowOpacity(), 1.0);
}

TEST_F(Balloon, TheCloseTimerStartsWhenTheOpeningEnds)
{
    // This test needs the real opening time. TearDown resets the scale afterwards anyway.
    TAssistantBalloon::SetOpeningStepScale(100); // 160 ms of outlines
    QElapsedTimer clock;
    clock.start();
    qint64 openedAt = -1;
    balloon_.OnBalloonShow = [&](TAssistantBalloon*) { openedAt = clock.elapsed(); };
    balloon_.ShowText("Bye", 300);
    EXPECT_TRUE(balloon_.IsOpening());
    ASSERT_TRUE(QTest::qWaitFor([&] { return hides_ == 1; }, 3000));
    ASSERT_GE(openedAt, 150) << "four outlines of 70, 50, 30 and 10 ms";
    // The 300 ms close timer counts from OnBalloonShow, the end of the opening, not from ShowText.
    // 290 leaves 10 ms of timer slack.
    EXPECT_GE(clock.elapsed() - openedAt, 290);
    EXPECT_FALSE(balloon_.isVisible());
    EXPECT_EQ(balloon_.Kind(), bkNone);
}

TEST_F(Balloon, AClickClosesAPassiveBalloon)
{
    balloon_.ShowText("Click me", 0);
    ASSERT_TRUE(Opened());
    // Clicking the text label, not just the window, closes a passive balloon and fires
    // OnBalloonHide once.
    QTest::mouseClick(balloon_.MsgLabel(), Qt::LeftButton);
    EXPECT_FALSE(balloon_.isVisible());
    EXPECT_EQ(hides_, 1);
}

TEST_F(Balloon, EscapeClosesAFocusedDialogFromAnyControl)
{
    balloon_.SetHintDlg(Topics(3));
    balloon_.ShowHintDlg();
    ASSERT_TRUE(Opened());
    // Escape pressed on a topic button still closes the whole dialog.
    balloon_.TopicButtons()[1]->setFocus();
    QTest::keyClick(balloon_.TopicButtons()[1], Qt::Key_Escape);
    EXPECT_FALSE(balloon_.isVisible());
    EXPECT_EQ(hides_, 1);
}

TEST_F(Balloon, SuspendKeepsTheContentAndResumeShowsItAtTheNewPlace)
{
    balloon_.ShowText("Wait for me", 200);
    ASSERT_TRUE(Opened());
    const QRect before = balloon_.geometry();
    // Suspend hides the window without firing OnBalloonHide, and it keeps the balloon's kind and
    // content.
    balloon_.Suspend();
    EXPECT_TRUE(balloon_.IsSuspended());
    EXPECT_FALSE(balloon_.isVisible());
    EXPECT_EQ(hides_, 0) << "a suspension is no close";
    EXPECT_EQ(balloon_.Kind(), bkSpeech);
    // The anchor moves by (40,30), so Resume must place the balloon shifted by the same amount.
    stage_.move(stage_.x() + 40, stage_.y() + 30);
    balloon_.Resume();
    EXPECT_FALSE(balloon_.IsSuspended());
    EXPECT_TRUE(balloon_.isVisible());
    EXPECT_FALSE(balloon_.IsOpening()) << "no second animation";
    EXPECT_EQ(balloon_.geometry(), before.translated(40, 30));
    EXPECT_EQ(shows_, 1);
    // 400 ms is past the 200 ms timeout. The balloon staying visible shows that Resume did not
    // restart the stopped timer.
    QTest::qWait(400);
    EXPECT_TRUE(balloon_.isVisible()) << "the stopped close timer stays stopped";
    balloon_.CloseBalloon();
    EXPECT_EQ(hides_, 1);
}

TEST_F(Balloon, ANewShowReplacesASuspendedBalloon)
{
    balloon_.ShowText("First", 0);
    ASSERT_TRUE(Opened());
    balloon_.Suspend();
    // A new ShowText while suspended ends the suspension and replaces the content.
    balloon_.ShowText("Second", 0);
    EXPECT_FALSE(balloon_.IsSuspended());
    ASSERT_TRUE(Opened());
    EXPECT_EQ(balloon_.windowTitle(), "Second");
}

TEST_F(Balloon, PopupFromAnotherThreadIsQueued)
{
    balloon_.ShowText("Hello", 0);
    ASSERT_TRUE(Opened());
    std::thread worker([&] { balloon_.Popup(false); });
    // Join first, so the visibility check below runs before the event loop has delivered the
    // queued Popup call.
    worker.join();
    EXPECT_TRUE(balloon_.isVisible()) << "nothing touched off the GUI thread";
    // qWaitFor runs the event loop, which delivers the queued Popup(false) on the GUI thread and
    // hides the balloon.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !balloon_.isVisible(); }, 1000));
}

TEST_F(Balloon, HintDialogTitleTopicsAndCloseButton)
{
    balloon_.SetHintDlg(Topics(3));
    balloon_.ShowHintDlg();
    EXPECT_EQ(balloon_.Kind(), bkHint);
    ASSERT_TRUE(Opened());
    // The title joins the dialog title and description with a newline.
    EXPECT_EQ(balloon_.windowTitle(), "Photo folders\nWhat would you like to know?");
    EXPECT_EQ(balloon_.accessibleName(), balloon_.windowTitle());
    EXPECT_TRUE(balloon_.CloseButton()->isVisible());
    EXPECT_TRUE(balloon_.CloseButton()->hasFocus());
    EXPECT_GE(balloon_.CloseButton()->width(), 58);
    // Three topics fit on one page, so no More button appears.
    EXPECT_FALSE(balloon_.MoreButton()->isVisible());
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(balloon_.TopicButtons()[size_t(i)]->isVisible());
    QTest::mouseClick(balloon_.CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(balloon_.isVisible());
}

TEST_F(Balloon, ATopicReportsItsIdOrItsIndex)
{
    THintDlgOptions hint = Topics(4);
    // Topic 0 carries ID 4, topics 1 and 2 keep the default ID, and topic 3 is a heading.
    hint.Topics.Options(0).TopicID = 4;
    hint.Topics.Options(3).Flags = tfHeading;
    std::vector<int> reported;
    hint.OnHintTopicClick = [&](void*, int id) { reported.push_back(id); };
    balloon_.SetHintDlg(hint);
    balloon_.ShowHintDlg();
    ASSERT_TRUE(Opened());
    QTest::mouseClick(balloon_.TopicButtons()[0], Qt::LeftButton);
    QTest::mouseClick(balloon_.TopicButtons()[2], Qt::LeftButton);
    QTest::mouseClick(balloon_.TopicButtons()[3], Qt::LeftButton); // a heading is no topic
    // Topic 0 reports its ID 4, topic 2 reports its index 2, and the disabled heading reports
    // nothing.
    EXPECT_EQ(reported, (std::vector<int>{4, 2}));
    EXPECT_FALSE(balloon_.TopicButtons()[3]->isEnabled());
}

TEST_F(Balloon, AnEmptyHintDialogDoesNotOpen)
{
    // With no title, description or topics, the panel stays at most 14 high and the balloon is
    // never shown.
    balloon_.SetHintDlg({});
    balloon_.ShowHintDlg();
    EXPECT_LE(balloon_.ClientPanel()->height(), 14);
    EXPECT_FALSE(balloon_.isVisible());
    EXPECT_EQ(balloon_.Kind(), bkNone);
}

TEST_F(Balloon, ManyTopicsPageForwardAndBack)
{
    // Sixty topics are more than one page holds, so the More button appears on the first page.
    balloon_.SetHintDlg(Topics(60));
    balloon_.ShowHintDlg();
    ASSERT_TRUE(Opened());
    ASSERT_TRUE(balloon_.MoreButton()->isVisible());
    EXPECT_FALSE(balloon_.PreviousButton()->isVisible());
    int pages = 1;
    // The page count bounds the loop, so a More button that never hides cannot loop forever.
    while (balloon_.MoreButton()->isVisible() && pages < 60) {
        QTest::mouseClick(balloon_.MoreButton(), Qt::LeftButton);
        ++pages;
        EXPECT_TRUE(balloon_.PreviousButton()->isVisible());
    }
    EXPECT_GT(pages, 1);
    // On the last page More is gone, so focus falls to Previous.
    EXPECT_TRUE(balloon_.TopicButtons().back()->isVisible());
    EXPECT_TRUE(balloon_.PreviousButton()->hasFocus());
    while (balloon_.PreviousButton()->isVisible() && pages-- > -60)
        QTest::mouseClick(balloon_.PreviousButton(), Qt::LeftButton);
    EXPECT_EQ(balloon_.FirstVisibleTopic(), 0);
    EXPECT_FALSE(balloon_.PreviousButton()->isVisible());
    EXPECT_TRUE(balloon_.TopicButtons()[0]->isVisible());
    // Back on the first page Previous is gone, so focus is on More.
    EXPECT_TRUE(balloon_.MoreButton()->hasFocus());
    const QRect screen = balloon_.screen()->geometry();
    // The balloon's height stays within about three fifths of the screen, with 40 pixels of slack.
    EXPECT_LE(balloon_.height(), screen.height() * 3 / 5 + 40);
}

TEST_F(Balloon, NoAnchorCentresTheBalloonWithoutTail)
{
    // Without an anchor the balloon is centred on the screen and drawn without a tail.
    balloon_.SetAnchor(nullptr);
    balloon_.ShowText("Centred", 0);
    ASSERT_TRUE(Opened());
    EXPECT_EQ(balloon_.TailPosition(), 0);
    EXPECT_FALSE(balloon_.CurrentPlacement().tail);
    const QRect screen = balloon_.screen()->geometry();
    EXPECT_NEAR(balloon_.geometry().center().x(), screen.center().x(), 2);
}

} // namespace
