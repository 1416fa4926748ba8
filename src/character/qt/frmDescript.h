#pragma once
// TfrmDescript: the small balloon in which the viewer writes the description
// of the photo on screen, shown modally beside the character as its custom
// balloon (or centred when there is none). It holds the controls and forwards
// to DescriptionEditor, which owns the file rules.
//
// Every way it closes (OK, Cancel, Enter, Escape on any control, the window
// manager's close, the character's CloseBalloon) runs the same end step once:
// the pointer hides again and the show resumes. The text is prepared only
// when the balloon is opened, so restoring it from minimised keeps what was
// typed. A description that is not UTF-8 is shown byte for byte as Latin-1 and
// written back in the same bytes; confirming it unedited writes nothing.
//
// Runs on the GUI thread only.
#include "character/qt/oaBaloon.h"
#include "lang/MultiLang.h"
#include "metadata/DescriptionEditor.h"

#include <functional>
#include <string>

class QPlainTextEdit;

namespace vm {

// What the show lends the editor.
struct DescriptHost {
    std::function<std::string()> currentPhotoPath;
    // Show the pointer while editing (true), hide it again on close (false).
    std::function<void(bool visible)> setPointerVisible = [](bool) {};
    // Re-arm the show's timer, clear its paused state, switch the hint bulb off.
    std::function<void()> resumeShow = [] {};
    // The application's error box; the window stays open behind it.
    std::function<void(const std::string& message)> showError;
};

class TfrmDescript : public TAssistantBalloon {
    Q_OBJECT
public:
    // FormCreate: translated from `langFile` (the "Language" setting) and given
    // the language's font without its colour.
    TfrmDescript(DescriptHost host, const std::string& langFile, QWidget* parent = nullptr);

    // The description of the photo on screen, read afresh; leaves the open
    // editor's state alone.
    std::string GetDescript() const;

    const DescriptionEditor& Editor() const { return editor_; }

    // Without a character: ShowCustom, centred on the screen. With one, the
    // component's ShowCustomBalloon does the same beside the stage.
    int Execute() { return ShowCustom(); }

    QWidget* Panel;
    QLabel* Label1;
    QPlainTextEdit* Memo1;
    TFlatButton* ofbOK;
    TFlatButton* ofbCancel;

public slots:
    void ofbOKClick();
    void ofbCancelClick();

protected:
    void PrepareCustom() override { FormShow(); }
    void BalloonClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    // The memo's text as the bytes to store: the original bytes when unedited.
    std::string MemoBytes() const;

    DescriptHost host_;
    TsMultiLang sm;
    DescriptionEditor editor_;
    QString shownText_;   // what FormShow put into the memo
    bool latin1_ = false; // the photo's line is not UTF-8
    bool open_ = false;   // between FormShow and the end step
};

} // namespace vm
