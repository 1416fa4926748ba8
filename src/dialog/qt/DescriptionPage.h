#pragma once
// The "&Description" page: the two caption templates and their token menus.
// One insertion point serves both memos: a mouse click in either sets it, and
// a token chosen from either tab's menu goes there. GUI thread only.
#include "dialog/qt/ConfigPage.h"

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vm {

class DescriptionPage : public ConfigPage {
    Q_OBJECT
public:
    explicit DescriptionPage(Session& session);

    QPlainTextEdit* memExif = nullptr;
    QPlainTextEdit* memNoExif = nullptr;
    QMenu* ppmExif = nullptr;

    // The menu of Button8 (EXIF tags) or of Button9/Button6 (extra values),
    // built as the click builds it; `target` is the memo its tokens go to.
    void BuildMenu(bool exifTags, QPlainTextEdit* target);
    void ppmExifHandler(QAction* item);
    int InsertionPoint() const { return insertionPoint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Button8Click();
    void Button9Click(QPushButton* sender);
    void memExifClick(QPlainTextEdit* memo);

    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button6 = nullptr;
    QPlainTextEdit* target_ = nullptr;
    int insertionPoint_ = -1; // characters with CR LF counting two; -1: append
};

} // namespace vm
