/*
 * Builds the character page and keeps look_, the balloon's colours, opacity and font, in step with
 * its controls. Each colour pick, track bar move, accepted font change or style preset updates
 * look_ and calls LookChanged, which pushes look_ into the character's balloon when the session
 * has a character. Load seeds look_ from the settings and the language font; Store writes the
 * bound controls and, only after the font dialog produced a font differing from the stored one,
 * the font string with FontChanged set. The library path is read-only here; its Browse button only
 * raises libraryBrowseRequested.
 */
#include "dialog/qt/ElfPage.h"

#include "character/qt/oaAssist.h"
#include "dialog/qt/Controls.h"
#include "dialog/qt/Session.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/ColourSwatch.h"
#include "toolkit/QtConversions.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace vm {
namespace {

ColourSwatch* Swatch(const char* name)
{
    auto* swatch = Named<ColourSwatch>(name);
    // A fixed 17 by 17 size keeps each swatch a small square beside its label.
    swatch->setFixedSize(17, 17);
    return swatch;
}

} // namespace

ElfPage::ElfPage(Session& session) : ConfigPage(session, "tsElf")
{
    auto* chkSpeak = Check("chkSpeak", "Show the character and let it speak the description");
    auto* speX = SpinEdit("speX");
    auto* speY = SpinEdit("speY");
    auto* edtAstPath = Named<QLineEdit>("edtAstPath");
    edtAstPath->setReadOnly(true);
    auto* Button5 = Named<QPushButton>("Button5", "Browse...");
    connect(Button5, &QPushButton::clicked, this, &ElfPage::libraryBrowseRequested);
    shpBack = Swatch("shpBack");
    shpBorder = Swatch("shpBorder");
    // This starting colour and the opaque track bar match BalloonLook's defaults until Load
    // replaces them.
    shpBack->setColour(13434879);
    TrackBar1 = TrackBar("TrackBar1", 0, 255);
    TrackBar1->setTickInterval(32);
    TrackBar1->setValue(255);
    auto* btnFont = Named<QPushButton>("btnFont", "Font...");
    abtStyle = Named<QToolButton>("abtStyle");
    abtStyle->setArrowType(Qt::DownArrow);
    abtStyle->setText("Style");
    abtStyle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ppmStyle = Named<QMenu>("ppmStyle", this);
    for (const char* style : {"RoseRed", "SkyBlue", "GrassGreen"})
        ppmStyle->addAction(style);

    connect(shpBack, &ColourSwatch::clicked, this, [this] { GuardHandler(this, [&] { ChooseColour(shpBack); }); });
    connect(shpBorder, &ColourSwatch::clicked, this, [this] { GuardHandler(this, [&] { ChooseColour(shpBorder); }); });
    // Each step of a drag updates the opacity and pushes the whole balloon again.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int value) {
        look_.AlphaBlendValue = value;
        LookChanged();
    });
    connect(btnFont, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { btnFontClick(); }); });
    connect(abtStyle, &QToolButton::clicked, this, [this] { GuardHandler(this, [&] { abtStyleClick(); }); });
    // The action text doubles as the store section the preset is read from, e.g. SkyBlue.
    connect(ppmStyle, &QMenu::triggered, this,
            [this](QAction* item) { GuardHandler(this, [&] { LoadStyle(S(item->text())); }); });

    auto* place = new QHBoxLayout;
    place->addWidget(Label("lblPosX", "X:"));
    place->addWidget(speX);
    place->addWidget(Label("lblPosY", "Y:"));
    place->addWidget(speY);
    place->addStretch(1);

    auto* colours = new QHBoxLayout;
    colours->addWidget(Label("lblBack", "Background:"));
    colours->addWidget(shpBack);
    colours->addSpacing(16);
    colours->addWidget(Label("lblBorder", "Border:"));
    colours->addWidget(shpBorder);
    colours->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnFont);
    buttons->addWidget(abtStyle);
    buttons->addStretch(1);

    auto* GroupBox1 = Named<QGroupBox>("GroupBox1", "Balloon");
    auto* balloon = new QFormLayout(GroupBox1);
    balloon->addRow(colours);
    balloon->addRow(Label("lblAlpha", "Transparency:"), TrackBar1);
    balloon->addRow(buttons);

    auto* layout = new QFormLayout(this);
    layout->addRow(chkSpeak);
    layout->addRow(Label("lblPosition", "Position in the show:"), place);
    auto* library = new QHBoxLayout;
    library->addWidget(edtAstPath, 1);
    library->addWidget(Button5);
    layout->addRow(Label("lblAstPath", "Character:"), library);
    layout->addRow(GroupBox1);

    // The font has no control row, and AlphaBlend is derived, so Load and Store handle the font
    // themselves.
    Bind({
        {chkSpeak, &TShowSettings::SpeakDescript},
        {speX, &TShowSettings::PosX},
        {speY, &TShowSettings::PosY},
        {edtAstPath, &TShowSettings::AssistantPath},
        {shpBack, &TShowSettings::BackColor},
        {shpBorder, &TShowSettings::BorderColor},
        {TrackBar1, &TShowSettings::AlphaBlendValue},
    });
}

void ElfPage::Load(const TShowSettings& settings)
{
    look_.Color = settings.BackColor;
    look_.BorderColor = settings.BorderColor;
    // The language font is the base, so an empty stored Font leaves the balloon in it; a stored
    // string replaces it.
    look_.Font = session_.sml().LanguageFont(true);
    if (!settings.Font.empty())
        FontFromString(settings.Font, look_.Font, true);
    // Kept so FontChosen can tell a new font from reselecting the stored one; a fresh Load also
    // drops any earlier change.
    storedFont_ = settings.Font;
    fontChanged_ = false;
    {
        const QSignalBlocker quiet(TrackBar1); // set below, once, with the colours
        ConfigPage::Load(settings);
    }
    // Read back from the control, so a stored value outside 0..255 arrives clamped, e.g. 300
    // becomes 255.
    look_.AlphaBlendValue = TrackBar1->value();
    LookChanged();
}

void ElfPage::Store(TShowSettings& settings) const
{
    // Bound rows first; the font entries are touched only after a different font was chosen,
    // otherwise the stored Font stays as it was.
    ConfigPage::Store(settings);
    if (fontChanged_) {
        // FontDialog1_ holds the last confirmed font, the one look_ took in FontChosen.
        settings.Font = FontToString(FontDialog1_, true);
        settings.FontChanged = true;
    }
}

void ElfPage::LookChanged()
{
    // Blending is on only below full opacity: 219 blends, 255 doesn't.
    look_.AlphaBlend = look_.AlphaBlendValue < 255;
    if (!session_.HasAssistant())
        return;
    // Starting from the balloon's current options keeps the fields this page doesn't own.
    TBalloonOptions balloon = session_.astFrog().Balloon();
    balloon.Color = look_.Color;
    balloon.BorderColor = look_.BorderColor;
    balloon.AlphaBlend = look_.AlphaBlend;
    balloon.AlphaBlendValue = look_.AlphaBlendValue;
    balloon.Font = look_.Font;
    session_.astFrog().SetBalloon(balloon);
}

void ElfPage::ChooseColour(ColourSwatch* swatch)
{
    // The dialog opens on the last colour picked for either swatch, not on this swatch's own;
    // Cancel gives an invalid colour and changes nothing.
    const QColor colour = QColorDialog::getColor(lastColour_, this);
    if (!colour.isValid())
        return;
    lastColour_ = colour;
    // The swatch's integer colour is then copied into whichever look_ field it edits.
    swatch->setColour(FromQColor(colour));
    (swatch == shpBack ? look_.Color : look_.BorderColor) = swatch->colour();
    LookChanged();
}

void ElfPage::btnFontClick()
{
    bool ok = false;
    // The dialog starts from the last confirmed font; QFont has no colour, so the previous
    // FontDialog1_ colour is carried into the result.
    const QFont font = QFontDialog::getFont(&ok, ToQFont(FontDialog1_), this);
    if (ok)
        FontChosen(FromQFont(font, FontDialog1_.Color));
}

void ElfPage::FontChosen(const FontSpec& font)
{
    FontDialog1_ = font;
    // Choosing the stored font again returns before look_ and fontChanged_ are touched, though
    // FontDialog1_ still records it.
    if (FontToString(font, true) == storedFont_)
        return;
    look_.Font = font;
    fontChanged_ = true;
    LookChanged();
}

// The style menu opens at the button's top-right corner.
void ElfPage::abtStyleClick() { ppmStyle->popup(abtStyle->mapToGlobal(QPoint(abtStyle->width(), 0))); }

void ElfPage::LoadStyle(const std::string& styleSection)
{
    SettingsStore& store = session_.Store();
    const int alpha = store.ReadInteger(styleSection, "AlphaBlendValue", 219);
    {
        // Blocked so LookChanged runs once, at the end, after every part of the preset is in
        // look_.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(alpha);
    }
    // Read back so a preset value outside 0..255 is clamped as the control shows it.
    look_.AlphaBlendValue = TrackBar1->value();
    look_.Color = store.ReadInteger(styleSection, "BackColor", 255);
    shpBack->setColour(look_.Color);
    look_.BorderColor = store.ReadInteger(styleSection, "BorderColor", 8421631);
    shpBorder->setColour(look_.BorderColor);
    // A missing Font keeps the current balloon font; fontChanged_ is left alone, so Store saves a
    // preset's font only if the font dialog had set it.
    const std::string font = store.ReadString(styleSection, "Font");
    if (!font.empty()) {
        FontSpec stored;
        FontFromString(font, stored, true);
        look_.Font = stored;
    }
    LookChanged();
}

} // namespace vm
