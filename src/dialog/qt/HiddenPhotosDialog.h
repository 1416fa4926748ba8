#pragma once
// The photos hidden with H during the show, listed by path, and "Show again"
// for the selected ones. A change goes to the marks file at once: the marks
// are not settings, so the settings dialog's OK and Cancel leave them alone.
// GUI thread only.
#include "lang/MultiLang.h"
#include "settings/PhotoMarks.h"

#include <QDialog>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

namespace vm {

class HiddenPhotosDialog : public QDialog {
    Q_OBJECT
public:
    // `dataDir` is Paths::DataDir() in the program.
    HiddenPhotosDialog(const TsMultiLang& language, const std::string& dataDir, QWidget* parent = nullptr);

    QListWidget* lstHidden = nullptr;
    QPushButton* btnShowAgain = nullptr;
    QPushButton* btnCloseHidden = nullptr;

    // Reads the marks file again (a running show may have hidden more).
    void Reload();
    void ShowSelectedAgain();

private:
    void SelectionChanged();

    const TsMultiLang& language_;
    const PhotoMarks marks_;
    QLabel* lblHidden = nullptr;
};

} // namespace vm
