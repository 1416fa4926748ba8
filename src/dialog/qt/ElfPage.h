#pragma once
// The "&Elf" page: the character's place and library, and the look of its
// speech balloon (colours, opacity, font, the three named styles). Every
// change goes to the balloon at once through the dialog. GUI thread only.
#include "dialog/qt/ConfigDialog.h"
#include "dialog/qt/ConfigPage.h"

class QMenu;
class QSlider;
class QToolButton;

namespace vm {

class ColourSwatch;

class ElfPage : public ConfigPage {
    Q_OBJECT
public:
    explicit ElfPage(TfrmConfig& dialog);
    void Load(const TShowSettings& settings) override;
    void Store(TShowSettings& settings) const override;

    // Applies a style preset of the store; missing values read as the
    // "RoseRed" colours, and a missing font leaves the font alone.
    void LoadStyle(const std::string& styleSection);
    // What the font dialog confirmed; the balloon takes it when it differs
    // from the font stored when the settings were read.
    void FontChosen(const FontSpec& font);
    const BalloonLook& Look() const { return look_; }
    bool FontChanged() const { return fontChanged_; }

    ColourSwatch* shpBack = nullptr;
    ColourSwatch* shpBorder = nullptr;
    QSlider* TrackBar1 = nullptr;
    QMenu* ppmStyle = nullptr;

private:
    void ChooseColour(ColourSwatch* swatch);
    void btnFontClick();
    void abtStyleClick();
    void LookChanged();

    QToolButton* abtStyle = nullptr;
    BalloonLook look_;
    QColor lastColour_ = Qt::white;   // the colour dialog starts where it was left
    FontSpec FontDialog1_{"MS Sans Serif", 8};
    std::string storedFont_;          // "Font" of "Descript" when the settings were read
    bool fontChanged_ = false;
};

} // namespace vm
