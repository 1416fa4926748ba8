#include "toolkit/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace vm {
namespace {

// Qt centres a box over a visible parent only. The show's boxes belong to the
// hidden settings dialog, and would open in the screen's corner: they go in the
// middle of the active window's screen instead.
void CentreWithoutVisibleParent(QMessageBox& box)
{
    const QWidget* parent = box.parentWidget();
    if (parent && parent->window()->isVisible())
        return;
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    box.adjustSize();
    const QRect area = screen->availableGeometry();
    box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
}

// Runs a box modally. Over the show the pointer is hidden (an override cursor)
// and the full-screen window holds the focus: the box brings back an arrow for
// as long as it is up and makes itself the active window, so a click or Enter
// answers it.
int RunBox(QMessageBox& box)
{
    CentreWithoutVisibleParent(box);
    struct ArrowWhileUp {
        ArrowWhileUp() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
        ~ArrowWhileUp() { QApplication::restoreOverrideCursor(); }
    } arrow;
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    return box.exec();
}

} // namespace

int SuiMsgBox(QWidget* parent, int kind, const QString& text, const QString& title, const MessageButtonTexts& buttons)
{
    QMessageBox box(kind == 0 ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    if (kind == 2) {
        QPushButton* yes = box.addButton(buttons.yes, QMessageBox::YesRole);
        box.addButton(buttons.no, QMessageBox::NoRole);
        box.setDefaultButton(yes); // Enter answers Yes, as the system's own question box does
        RunBox(box);
        return box.clickedButton() == yes ? 6 : 7;
    }
    box.addButton(buttons.ok, QMessageBox::AcceptRole);
    RunBox(box);
    return 1;
}

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), message, QMessageBox::Ok, parent);
    RunBox(box);
}

void ShowPlainMessage(const QString& message)
{
    QMessageBox box(QMessageBox::Information, QApplication::applicationName(), message, QMessageBox::Ok);
    RunBox(box);
}

} // namespace vm
