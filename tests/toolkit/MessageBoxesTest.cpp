// The message boxes over a show that hides the pointer.
#include "toolkit/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace vm;

namespace {

// The defaults describe a box that was never seen.
struct SeenWhileUp {
    bool boxUp = false;
    Qt::CursorShape cursor = Qt::BlankCursor;
    bool boxActive = false;
    QRect box;      // where it opened
    QRect showArea; // the screen of the window standing for the show
};

// Looks at the box once it is up, then answers it.
SeenWhileUp WhileTheBoxIsUp(const std::function<void(QWidget* show)>& openBox)
{
    QWidget show; // stands in for the full-screen show: focused, pointer hidden
    show.resize(400, 300);
    show.show();
    show.activateWindow();
    // The blank override cursor imitates the show's hidden pointer. The box is expected to show an
    // arrow and to restore this cursor when it closes.
    QApplication::setOverrideCursor(Qt::BlankCursor);
    SeenWhileUp seen;
    QTimer look;
    look.setInterval(20);
    int tries = 0;
    // openBox blocks in the box's modal loop, so these ticks run inside that loop and can see and
    // close the box.
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        seen.boxUp = true;
        // If there is no override cursor, the normal arrow is what shows.
        seen.cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        seen.boxActive = QApplication::activeWindow() == box;
        seen.box = box->frameGeometry();
        seen.showArea = show.screen()->availableGeometry();
        // The box closes as soon as it is active. Otherwise it closes after 25 more ticks (about
        // half a second at 20 ms), so a box that never becomes active cannot hang the test.
        if (seen.boxActive || ++tries > 25)
            box->close();
    });
    look.start();
    openBox(&show);
    look.stop();
    // This reads the cursor before popping the test's own override, so it shows whether the box
    // left the stack as it found it.
    const Qt::CursorShape after = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(after, Qt::BlankCursor) << "the show's hidden pointer comes back after the box";
    return seen;
}

} // namespace

TEST(MessageBoxes, EveryBoxShowsThePointerAndIsTheActiveWindow)
{
    const struct {
        const char* name;
        std::function<void(QWidget*)> open;
    } boxes[] = {
        {"warning", [](QWidget* show) { SuiMsgBox(show, 0, "This photo file is missing:\r/x.jpg", "Error", {}); }},
        {"question", [](QWidget* show) { SuiMsgBox(show, 2, "Delete?", "Are you sure?", {}); }},
        {"error box", [](QWidget* show) { ShowErrorBox(show, "Cannot play"); }},
        {"plain message", [](QWidget*) { ShowPlainMessage("No language files"); }},
    };
    // Each kind of box is checked in its own run of WhileTheBoxIsUp.
    for (const auto& b : boxes) {
        const SeenWhileUp seen = WhileTheBoxIsUp(b.open);
        EXPECT_TRUE(seen.boxUp) << b.name;
        EXPECT_EQ(seen.cursor, Qt::ArrowCursor) << b.name;
        EXPECT_TRUE(seen.boxActive) << b.name;
    }
}

TEST(MessageBoxes, ABoxOfAHiddenWindowOpensInTheMiddleOfTheScreen)
{
    // The show's boxes belong to the settings dialog, hidden during the show.
    QWidget hiddenDialog;
    const SeenWhileUp seen = WhileTheBoxIsUp([&](QWidget*) { SuiMsgBox(&hiddenDialog, 2, "Delete?", "Are you sure?", {}); });
    ASSERT_TRUE(seen.boxUp);
    // The box's centre is compared with the centre of the available area of the screen the show is
    // on, allowing 8 pixels of frame and rounding slack.
    const QPoint off = seen.box.center() - seen.showArea.center();
    EXPECT_LE(std::abs(off.x()), 8) << "box at " << seen.box.x() << "," << seen.box.y();
    EXPECT_LE(std::abs(off.y()), 8) << "box at " << seen.box.x() << "," << seen.box.y();
}
