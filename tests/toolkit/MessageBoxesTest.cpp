// The message boxes over a show that hides the pointer.
#include "toolkit/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace vm;

namespace {

struct SeenWhileUp {
    bool boxUp = false;
    Qt::CursorShape cursor = Qt::BlankCursor;
    bool boxActive = false;
};

// Looks at the box once it is up, then answers it.
SeenWhileUp WhileTheBoxIsUp(const std::function<void(QWidget* show)>& openBox)
{
    QWidget show; // stands in for the full-screen show: focused, pointer hidden
    show.resize(400, 300);
    show.show();
    show.activateWindow();
    QApplication::setOverrideCursor(Qt::BlankCursor);
    SeenWhileUp seen;
    QTimer look;
    look.setInterval(20);
    int tries = 0;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        seen.boxUp = true;
        seen.cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        seen.boxActive = QApplication::activeWindow() == box;
        if (seen.boxActive || ++tries > 25)
            box->close();
    });
    look.start();
    openBox(&show);
    look.stop();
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
    for (const auto& b : boxes) {
        const SeenWhileUp seen = WhileTheBoxIsUp(b.open);
        EXPECT_TRUE(seen.boxUp) << b.name;
        EXPECT_EQ(seen.cursor, Qt::ArrowCursor) << b.name;
        EXPECT_TRUE(seen.boxActive) << b.name;
    }
}
