#pragma once
// The "&Music" page: the music list with its buttons, drops, M3U lists and
// the preview of a selected track. GUI thread only.
#include "dialog/qt/ConfigPage.h"

#include <string>
#include <vector>

class QCheckBox;
class QListWidget;

namespace vm {

class MusicPage : public ConfigPage {
    Q_OBJECT
public:
    MusicPage(Session& session, TourReport reportTour);
    void Load(const TShowSettings& settings) override;
    void Store(TShowSettings& settings) const override;

    // Appends the files among `paths` that exist and name a music type.
    void DropFiles(const std::vector<std::string>& paths);
    void AddFiles(const QStringList& files);
    void OpenList(const std::string& m3uPath);
    void SaveList(const std::string& m3uPath) const;
    void DeleteSelected();
    void lsbMusicClick();

    QListWidget* lsbMusic = nullptr;
    QCheckBox* chkPlay = nullptr;
    int WidestLength() const { return widestLength_; }

private:
    void btnAddMusicClick();
    void btnClearMusicListClick();
    void btnSaveM3uClick();
    void btnOpenM3uClick();

    int widestLength_ = 0;
    TourReport reportTour_;
};

// Widens the list's horizontal scroll range to its last item when that is the
// longest one so far; it never shrinks.
void ShowHScrollBar(QListWidget* listBox, int& widestLength);

} // namespace vm
