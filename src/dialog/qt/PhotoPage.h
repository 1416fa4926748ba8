#pragma once
// The "&Photo" page: the photo folder tree with add, remove, clear and
// dropped folders, random order, the start photo, and the list of photos
// hidden during the show. Scans run in the
// background; the page shows their progress. GUI thread only.
#include "dialog/qt/ConfigPage.h"

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTreeView;

namespace vm {

class FolderTreeModel;

class PhotoPage : public ConfigPage {
    Q_OBJECT
public:
    PhotoPage(Session& session, TourReport reportTour);

    FolderTreeModel& Folders() { return *model_; }
    QTreeView* VST = nullptr;

    void AddFolder(const std::string& folder);
    // Existing folders among `paths` become roots; files are ignored.
    void DropFolders(const std::vector<std::string>& paths);
    void btnRemoveDirClick();

    // The filter of the start photo's open dialog: what the show can load.
    QString StartPictureFilter() const;

private:
    void btnAddDirClick();
    void btnClearDirClick();
    void btnStartPicClick();
    void btnHiddenPhotosClick();
    void ScanStarted(bool added);
    void ScanProgress(qulonglong listed);
    void ScansFinished();

    FolderTreeModel* model_ = nullptr;
    QLabel* lblScan = nullptr;
    QCheckBox* chkStartPicture = nullptr;
    QLineEdit* edtStartPic = nullptr;
    bool busyPointer_ = false;
    TourReport reportTour_;
};

} // namespace vm
