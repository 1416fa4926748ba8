#pragma once
// The "&Elf" page: the character's place and library, and the look of its
// speech balloon (colours, opacity, font, the three named styles). Every
// change goes to the balloon at once. GUI thread only.
#include "dialog/qt/ConfigPage.h"
#include "util/xFonts.h"

class QMenu;
class QSlider;
class QToolButton;

namespace vm {

class ColourSwatch;

// The look of the character's speech balloon, as the balloon options take it.
struct BalloonLook {
    TColor Color = 13434879;
    TColor BorderColor = 65535;
    bool AlphaBlend = false;
    int AlphaBlendValue = 255;
    FontSpec Font;
};

class ElfPage : public ConfigPage {
    Q_OBJECT
public:
    explicit ElfPage(Session& session);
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

signals:
    // "Browse..." beside the library: the dialog chooses, as the frog it guides with changes.
    void libraryBrowseRequested();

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
