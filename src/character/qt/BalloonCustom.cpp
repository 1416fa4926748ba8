/*
 * Keeps the content panel inside the balloon's panel and runs a nested event loop for the modal
 * balloon; BeginModal, Exec and EndModal bracket that loop, and Quit ends it from elsewhere.
 */
#include "character/qt/BalloonCustom.h"

#include "character/qt/BalloonHintDialog.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>

namespace vm {

void TBalloonCustom::SetPanel(QWidget* panel)
{
    panel_ = panel;
    if (panel) {
        // Reparenting makes the balloon's panel the content's Qt parent, so the content moves and
        // is deleted with it.
        panel->setParent(client_);
        panel->move(0, 0);
        panel->show();
    }
}

void TBalloonCustom::Fit()
{
    if (!panel_)
        return;
    client_->resize(panel_->size());
    panel_->setGeometry(client_->rect());
}

bool TBalloonCustom::HasContent() const { return panel_ && client_->height() > kEmptyPanelHeight; }

void TBalloonCustom::BeginModal()
{
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    previousWindow_ = QApplication::activeWindow();
    previousFocus_ = QApplication::focusWidget();
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

void TBalloonCustom::Exec()
{
    QEventLoop loop;
    // loop_ points at this stack object only while exec runs, which Quit and Running rely on.
    loop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
}

void TBalloonCustom::Quit()
{
    if (loop_)
        loop_->quit();
}

void TBalloonCustom::EndModal(QWidget* balloon)
{
    QGuiApplication::restoreOverrideCursor();
    // The QPointer fields read null if those widgets were deleted in the meantime, and the balloon
    // itself is never reactivated.
    if (previousWindow_ && previousWindow_ != balloon) {
        previousWindow_->activateWindow();
        if (previousFocus_)
            previousFocus_->setFocus();
    }
}

} // namespace vm
