#pragma once
// The custom balloon (kind 8): a descendant's own content panel held in the
// balloon's panel, shown as a modal dialog. Holds the content panel and runs
// the modal loop, giving the active window, its focus and the mouse pointer
// back afterwards. The balloon decides when the loop ends.
//
// Threads: GUI thread only.
#include <QPointer>
#include <QWidget>

class QEventLoop;

namespace vm {

class TBalloonCustom {
public:
    // `client` is the balloon's panel, which holds the content panel.
    explicit TBalloonCustom(QWidget* client) : client_(client) {}
    ~TBalloonCustom() { Quit(); }

    // The content panel moves into the balloon's panel and shows there.
    void SetPanel(QWidget* panel);
    QWidget* Panel() const { return panel_; }
    // The balloon's panel takes the content's size and the content fills it.
    void Fit();
    // There is content to show: a panel higher than an empty one.
    bool HasContent() const;

    // Before the balloon opens modally: mouse released, the active window and
    // its focus remembered, the arrow pointer shown.
    void BeginModal();
    // Runs the modal loop until Quit.
    void Exec();
    void Quit();
    bool Running() const { return loop_ != nullptr; }
    // After the balloon has closed: the pointer and the window before it come back.
    void EndModal(QWidget* balloon);

private:
    QWidget* client_;
    QPointer<QWidget> panel_;
    QEventLoop* loop_ = nullptr;
    QPointer<QWidget> previousWindow_;
    QPointer<QWidget> previousFocus_;
};

} // namespace vm
