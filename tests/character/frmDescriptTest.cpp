// The description editor as the character's custom balloon: what it shows,
// every way it closes (each runs the end step once), restoring from
// minimised, and the file left byte for byte alone when nothing was edited.
#include "character/qt/frmDescript.h"

#include "support/TempDir.h"
#include "toolkit/FlatButton.h"
#include "util/AtomicFile.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace vm;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

class DescriptWindow : public testing::Test {
protected:
    void SetUp() override
    {
        // Scale 0 makes the balloon's opening animation take no time, so each test reaches the
        // open editor at once. The scale is static, so TearDown puts it back to 100 and it cannot
        // leak into later tests.
        TAssistantBalloon::SetOpeningStepScale(0);
        lang_ = dir_ / "en.lng";
        // The language file gives the prompt string and a translated Cancel caption. It has no
        // entry for the OK button or the window caption, so those keep their built-in text ("&OK",
        // "Description:").
        std::ofstream(lang_) << "[LANGUAGE]\nName=English\n[FONT]\nName=DejaVu Sans\nSize=9\n"
                                "[STRING]\nstrDescript=Please describe the photo:\n"
                                "[COMPONENT]\nfrmDescript.ofbCancel.Caption=&Never mind\n";
        // The photo file itself is never created. Only its name is looked up, in descript.ion in
        // the same directory.
        photo_ = dir_ / "IMG_1.jpg";
        // The callbacks read photo_ through this when they are called. A test can therefore change
        // photo_ before constructing the editor, as the failed-write test does.
        host_.currentPhotoPath = [this] { return photo_; };
        // Each call is appended in order. Tests can then check that showing records true once and
        // that every way out records false once.
        host_.setPointerVisible = [this](bool visible) { pointer_.push_back(visible); };
        host_.resumeShow = [this] { ++resumed_; };
        host_.showError = [this](const std::string& message) { errors_.push_back(message); };
    }
    void TearDown() override { TAssistantBalloon::SetOpeningStepScale(100); }

    // Binary mode keeps CRLF line ends and raw bytes exactly as given, so byte comparisons with
    // FileBytes hold.
    void WriteFile(const std::string& bytes) { std::ofstream(dir_ / "descript.ion", std::ios::binary) << bytes; }
    std::string FileBytes() const { return ReadBytes(dir_ / "descript.ion"); }

    // Opens the editor modally and runs `act` once it is on screen; the
    // editor's modal result. A guard cancels an editor the test left open.
    int Run(TfrmDescript& w, const std::function<void()>& act)
    {
        // The zero-delay timer fires inside the modal loop that Execute starts. It waits up to 2 s
        // for the editor to be visible and done opening before acting, so the action sees the
        // final layout and focus.
        QTimer::singleShot(0, &w, [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return w.isVisible() && !w.IsOpening(); }, 2000));
            act();
        });
        // This is the guard. If the editor is still modal after 5 s, it records a failure and
        // closes the balloon so Execute returns instead of hanging. Both timers use w as context,
        // so they are dropped if w goes away first.
        QTimer::singleShot(5000, &w, [&] {
            if (w.IsModal()) {
                ADD_FAILURE() << "the editor stayed open";
                w.CloseBalloon();
            }
        });
        return w.Execute();
    }

    test::TempDir dir_;
    std::string lang_;
    std::string photo_;
    // Host callbacks are the editor's only way to reach the photo path, the pointer, the show and
    // error reporting. Everything the tests check outside the widget passes through them.
    DescriptHost host_;
    std::vector<bool> pointer_;
    // This counts resumeShow calls. Each way the editor ends must add exactly one.
    int resumed_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(DescriptWindow, ShowsThePhotosNameAndDescription)
{
    WriteFile("IMG_1.jpg Sunset\r\n");
    TfrmDescript w(host_, lang_);
    Run(w, [&] {
        // The label holds the translated prompt, a CRLF, two spaces and then only the photo's file
        // name, not the full path from currentPhotoPath.
        EXPECT_EQ(w.Label1->text().toStdString(), "Please describe the photo:\r\n  IMG_1.jpg");
        // The memo gets the rest of the photo's line after the name and separator, without the
        // CRLF.
        EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "Sunset");
        EXPECT_TRUE(w.Memo1->hasFocus());
        EXPECT_EQ(w.ofbCancel->text().toStdString(), "&Never mind") << "translated at creation";
        EXPECT_EQ(w.ofbOK->text().toStdString(), "&OK");
        EXPECT_EQ(w.ClientPanel()->size(), QSize(330, 226));
        EXPECT_EQ(w.Kind(), bkCustom);
        EXPECT_TRUE(w.IsModal());
        // Showing the editor has called setPointerVisible(true) once and not yet hidden it.
        EXPECT_EQ(pointer_, std::vector<bool>{true});
        // Setting VM_SCREENSHOT saves a picture of the open editor to the path it names.
        if (const char* shot = std::getenv("VM_SCREENSHOT"))
            w.grab().save(shot);
        // Cancelling ends the modal loop here, so the guard timer never reports a failure.
        w.ofbCancelClick();
    });
}

TEST_F(DescriptWindow, EnterWritesTheLineAndResumesTheShow)
{
    // Plain Enter and Shift+Enter both confirm instead of adding a line break. Each round builds a
    // fresh editor, so resume and pointer records add up across both rounds.
    for (auto modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        TfrmDescript w(host_, lang_);
        const int result = Run(w, [&] {
            w.Memo1->setPlainText("Sunset");
            QTest::keyClick(w.Memo1, Qt::Key_Return, modifiers);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_FALSE(w.isVisible());
        // The second round writes the same line again, so the file still holds one line, not two.
        EXPECT_EQ(FileBytes(), "IMG_1.jpg Sunset\r\n");
    }
    // Two rounds give two resumes and a true/false pointer pair per round.
    EXPECT_EQ(resumed_, 2);
    EXPECT_EQ(pointer_, (std::vector<bool>{true, false, true, false}));
}

// Every way out writes nothing and runs the end step exactly once.
struct ClosePath {
    // The name becomes the test case suffix through the generator at the end of
    // INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // This runs while the editor is open, after the memo has been changed.
    std::function<void(TfrmDescript&)> close;
};

class DescriptClose : public DescriptWindow, public testing::WithParamInterface<ClosePath> {};

TEST_P(DescriptClose, ResumesTheShowOnceWithoutWriting)
{
    TfrmDescript w(host_, lang_);
    const int result = Run(w, [&] {
        // The memo is edited first, so a way out that wrongly saved would create the file checked
        // below.
        w.Memo1->setPlainText("Sunset");
        GetParam().close(w);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(w.isVisible());
    // The directory starts without descript.ion, so its absence shows nothing was written, not
    // even an empty file.
    EXPECT_FALSE(fs::exists(fs::path(dir_.str()) / "descript.ion"));
    EXPECT_EQ(resumed_, 1);
    EXPECT_EQ(pointer_, (std::vector<bool>{true, false}));
    // Kind back at bkNone shows that the character's balloon slot is released on every way out.
    EXPECT_EQ(w.Kind(), bkNone);
}

INSTANTIATE_TEST_SUITE_P(
    DescriptWindow, DescriptClose,
    testing::Values(
        ClosePath{"EscapeInTheMemo", [](TfrmDescript& w) { QTest::keyClick(w.Memo1, Qt::Key_Escape, Qt::ControlModifier); }},
        ClosePath{"EscapeOnTheOkButton",
                  [](TfrmDescript& w) {
                      // Focus moves to the button first, so Escape is delivered to the button
                      // itself and not to the memo.
                      w.ofbOK->setFocus();
                      QTest::keyClick(w.ofbOK, Qt::Key_Escape);
                  }},
        ClosePath{"EscapeOnTheCancelButton",
                  [](TfrmDescript& w) {
                      w.ofbCancel->setFocus();
                      QTest::keyClick(w.ofbCancel, Qt::Key_Escape);
                  }},
        ClosePath{"CancelButton", [](TfrmDescript& w) { QTest::mouseClick(w.ofbCancel, Qt::LeftButton); }},
        ClosePath{"WindowManagerClose", [](TfrmDescript& w) { w.close(); }},
        ClosePath{"CharacterClosesTheBalloon", [](TfrmDescript& w) { w.CloseBalloon(); }},
        ClosePath{"HiddenFromOutside", [](TfrmDescript& w) { w.hide(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DescriptWindow, RestoringFromMinimisedKeepsTheTypedText)
{
    WriteFile("IMG_1.jpg Old\r\n");
    TfrmDescript w(host_, lang_);
    Run(w, [&] {
        w.Memo1->setPlainText("Half typed");
        // Minimising and restoring must not run the show step again. pointer_ keeps one entry, and
        // the typed text stays.
        w.showMinimized();
        // The short waits let the window state changes be processed between steps.
        QTest::qWait(20);
        w.showNormal();
        QTest::qWait(20);
        EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "Half typed");
        EXPECT_TRUE(w.IsModal());
        EXPECT_EQ(pointer_, std::vector<bool>{true}) << "FormShow ran once";
        QTest::keyClick(w.Memo1, Qt::Key_Return);
    });
    EXPECT_EQ(FileBytes(), "IMG_1.jpg Half typed\r\n");
    EXPECT_EQ(resumed_, 1);
}

TEST_F(DescriptWindow, AFailedWriteKeepsTheWindowOpenAndTheShowPaused)
{
    // A plain file called blocker sits where the photo path expects a directory, so writing the
    // description next to the photo must fail.
    std::ofstream(dir_ / "blocker") << "x";
    photo_ = dir_ / "blocker/IMG_1.jpg";
    TfrmDescript w(host_, lang_);
    Run(w, [&] {
        w.Memo1->setPlainText("Sunset");
        QTest::mouseClick(w.ofbOK, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.IsModal());
        ASSERT_EQ(errors_.size(), 1u);
        // The error reported through showError names the path that failed.
        EXPECT_NE(errors_[0].find("blocker"), std::string::npos) << errors_[0];
        EXPECT_EQ(resumed_, 0);
        EXPECT_EQ(pointer_, std::vector<bool>{true});
        EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "Sunset") << "the text stays for another try";
        // After a failed write, Cancel still closes the editor and resumes the show exactly once.
        QTest::mouseClick(w.ofbCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(resumed_, 1);
}

TEST_F(DescriptWindow, GetDescriptReadsTheFileWithoutTouchingTheOpenEditor)
{
    WriteFile("IMG_1.jpg Old\r\n");
    TfrmDescript w(host_, lang_);
    Run(w, [&] {
        WriteFile("IMG_1.jpg Changed\r\n");
        // GetDescript reads the file again on each call, so it sees the new text while the memo
        // keeps what was loaded at opening.
        EXPECT_EQ(w.GetDescript(), "Changed");
        EXPECT_EQ(w.Memo1->toPlainText().toStdString(), "Old");
        // The re-read does not change the editor's own state either: FLineIndex stays 0.
        EXPECT_EQ(w.Editor().FLineIndex(), 0);
        w.ofbCancelClick();
    });
}

TEST_F(DescriptWindow, ClearingAndConfirmingRemovesTheLine)
{
    // Clearing the memo and confirming deletes the photo's whole line and leaves the other line
    // untouched.
    WriteFile("a.jpg A\r\nIMG_1.jpg Old\r\n");
    TfrmDescript w(host_, lang_);
    Run(w, [&] {
        w.Memo1->clear();
        QTest::mouseClick(w.ofbOK, Qt::LeftButton);
    });
    EXPECT_EQ(FileBytes(), "a.jpg A\r\n");
}

// Files written elsewhere: other line ends, a tab as separator, trailing
// blanks, bytes that are not UTF-8. Enter without editing writes nothing.
TEST_F(DescriptWindow, EnterWithoutEditingLeavesTheFileByteForByte)
{
    // VM_SOURCE_DIR points at the source tree. The emptiness check makes a missing fixture fail
    // here instead of comparing empty against empty.
    const std::string fixture = ReadBytes(VM_SOURCE_DIR "/tests/character/data/non-utf8-descript.ion");
    ASSERT_FALSE(fixture.empty());
    // Going by the bytes expected in EditingALineThatIsNotUtf8KeepsItsBytes, these photos have the
    // middle, last and first lines of the fixture. Each is confirmed with Enter and no edit.
    for (const char* photo : {"IMG_1.jpg", "z.jpg", "a.jpg"}) {
        WriteFile(fixture);
        photo_ = dir_ / photo;
        TfrmDescript w(host_, lang_);
        EXPECT_EQ(Run(w, [&] { QTest::keyClick(w.Memo1, Qt::Key_Return); }), mrOk) << photo;
        EXPECT_EQ(FileBytes(), fixture) << photo;
    }
}

TEST_F(DescriptWindow, EditingALineThatIsNotUtf8KeepsItsBytes)
{
    const std::string fixture = ReadBytes(VM_SOURCE_DIR "/tests/character/data/non-utf8-descript.ion");
    WriteFile(fixture);
    TfrmDescript w(host_, lang_);
    Run(w, [&] {
        // The memo shows the line as readable text, with the trailing blank and tab kept.
        EXPECT_EQ(w.Memo1->toPlainText(), QString::fromUtf8("Café au lait, à Paris \t"));
        w.Memo1->moveCursor(QTextCursor::End);
        QTest::keyClicks(w.Memo1, "ok");
        // Only "ok" is appended. The other lines must keep their bytes, and the edited line keeps
        // its original bytes before the addition.
        QTest::keyClick(w.Memo1, Qt::Key_Return);
    });
    EXPECT_EQ(FileBytes(), "a.jpg \xc0 la plage\r\nIMG_1.jpg Caf\xe9 au lait, \xe0 Paris \tok\r\nz.jpg\t\xff\xfe end\r\n");
    EXPECT_EQ(FileBytes().find("\xef\xbf\xbd"), std::string::npos) << "no replacement characters";
}

TEST_F(DescriptWindow, TheWindowIsNamedAfterItsCaption)
{
    TfrmDescript w(host_, lang_);
    // Both the title and the accessible name come from the caption, which the language file does
    // not translate.
    EXPECT_EQ(w.windowTitle(), "Description:");
    EXPECT_EQ(w.accessibleName(), "Description:");
}

} // namespace
