/*
 * Three settings pages with no logic of their own beyond their widgets. MisPage ties timing,
 * sleep, preview folder, mouse, background fill and quiet hours to TShowSettings through Bind and
 * keeps trbMouse enabled only while mouse movement is not ignored. ShortcutPage binds five key
 * check boxes. AboutPage only places labels.
 */
#include "dialog/qt/SimplePages.h"

#include "dialog/qt/Controls.h"
#include "dialog/qt/Session.h"
#include "dialog/qt/TimeOfDayEdit.h"
#include "settings/QuietHours.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vm {

MisPage::MisPage(Session& session) : ConfigPage(session, "tsMis")
{
    auto* speStay = SpinEdit("speStay");
    // Each step of the spin box adds or takes away 500 ms.
    speStay->setSingleStep(500);
    // The speed and mouse sliders both run from 1 to 10.
    auto* trbSpeed = TrackBar("trbSpeed", 1, 10);
    auto* chkSleep = Check("chkSleep", "Sleep Mode");
    edtPreview = Named<QLineEdit>("edtPreview");
    auto* btnPreview = Named<QPushButton>("btnPreview", "Browse...");
    connect(btnPreview, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { btnPreviewClick(); }); });
    chbMouse = Check("chbMouse", "Ignore Mouse Movement");
    // clicked fires only on user clicks, not on setChecked, so Load sets the slider state itself.
    connect(chbMouse, &QCheckBox::clicked, this, &MisPage::chbMouseClick);
    trbMouse = TrackBar("trbMouse", 1, 10);
    cmbLang = Named<QComboBox>("cmbLang");
    // Each index change, including a programmatic one, is passed on to languageChosen.
    connect(cmbLang, &QComboBox::currentIndexChanged, this, &MisPage::languageChosen);
    cmbFill = Named<QComboBox>("cmbFill");
    // Index 0 is black and index 1 is the blurred photo. TranslateFill relies on this order.
    cmbFill->addItems({"Black", "Blurred photo"});
    auto* edtQuietFrom = Named<TimeOfDayEdit>("edtQuietFrom");
    auto* edtQuietTo = Named<TimeOfDayEdit>("edtQuietTo");
    auto* speQuietDim = Named<QSpinBox>("speQuietDim");
    // The dim value is limited to kQuietDimMin..kQuietDimMax percent.
    speQuietDim->setRange(kQuietDimMin, kQuietDimMax);
    speQuietDim->setSuffix(" %");

    auto* preview = new QHBoxLayout;
    preview->addWidget(edtPreview, 1);
    preview->addWidget(btnPreview);

    auto* quiet = new QHBoxLayout;
    for (TimeOfDayEdit* edit : {edtQuietFrom, edtQuietTo}) {
        edit->setPlaceholderText("HH:MM");
        // The time boxes are at most twice as wide as "00:00".
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("00:00") * 2);
    }
    quiet->addWidget(edtQuietFrom);
    quiet->addWidget(Label("lblQuietTo", "to"));
    quiet->addWidget(edtQuietTo);
    quiet->addWidget(Label("lblQuietDim", ", dim photos to"));
    quiet->addWidget(speQuietDim);
    quiet->addStretch(1);

    auto* layout = new QFormLayout(this);
    layout->addRow(Label("lblStay", "Photo stays (ms):"), speStay);
    layout->addRow(Label("lblSpeed", "Transition speed:"),
                   WithEnds(trbSpeed, Label("lblFast", "Fast"), Label("lblSlow", "Slow")));
    layout->addRow(chkSleep);
    layout->addRow(Label("lblPreview", "Preview folder:"), preview);
    layout->addRow(chbMouse);
    layout->addRow(Label("lblMouse", "Mouse sensitivity:"),
                   WithEnds(trbMouse, Label("lblHigh", "High"), Label("lblLow", "Low")));
    layout->addRow(Label("lblLang", "Language:"), cmbLang);
    layout->addRow(Label("lblFill", "Background:"), cmbFill);
    layout->addRow(Label("lblQuietFrom", "Quiet hours from"), quiet);

    Bind({
        {speStay, &TShowSettings::Stay},
        {trbSpeed, &TShowSettings::Speed},
        {chkSleep, &TShowSettings::Sleep},
        {edtPreview, &TShowSettings::Preview},
        {chbMouse, &TShowSettings::IgnoreMouseMove},
        {trbMouse, &TShowSettings::MouseSensitivity},
        {cmbFill, &TShowSettings::Fill},
        {edtQuietFrom, &TShowSettings::QuietFrom},
        {edtQuietTo, &TShowSettings::QuietTo},
        {speQuietDim, &TShowSettings::QuietDim},
    });
}

void MisPage::Load(const TShowSettings& settings)
{
    ConfigPage::Load(settings);
    // Runs after the base Load, so the slider matches the loaded IgnoreMouseMove even though no
    // click happened.
    trbMouse->setEnabled(!settings.IgnoreMouseMove);
}

void MisPage::btnPreviewClick()
{
    // The folder dialog starts at the folder already in the edit box. A cancel returns empty and
    // changes nothing.
    const QString folder =
        QFileDialog::getExistingDirectory(this, Q(session_.sml().Text("strSelectDirectory")), edtPreview->text());
    if (!folder.isEmpty())
        edtPreview->setText(folder);
}

void MisPage::chbMouseClick() { trbMouse->setEnabled(!chbMouse->isChecked()); }

void MisPage::TranslateFill(const QString& black, const QString& blurred)
{
    cmbFill->setItemText(0, black); // the chosen index, and so the stored value, stays
    cmbFill->setItemText(1, blurred);
}

ShortcutPage::ShortcutPage(Session& session) : ConfigPage(session, "tsShortcut")
{
    auto* chkPause = Check("chkPause", "Pause :          [Ctrl]");
    auto* chkWallpaper = Check("chkWallpaper", "Set as wallpaper:           [ W ]");
    auto* chkDescription = Check("chkDescription", "Edit Description           [ D ]");
    auto* chkDelete = Check("chkDelete", "Delete         [ Del l]");
    auto* chkMusicSwitch = Check("chkMusicSwitch", "Music On/Off       [ M ]");
    auto* layout = new QVBoxLayout(this);
    // The boxes go in a vertical stack, with the stretch keeping them at the top.
    for (QCheckBox* box : {chkPause, chkWallpaper, chkDescription, chkDelete, chkMusicSwitch})
        layout->addWidget(box);
    layout->addStretch(1);
    // Each shortcut check box is bound to its own TShowSettings flag.
    Bind({
        {chkPause, &TShowSettings::Pause},
        {chkWallpaper, &TShowSettings::Wallpaper},
        {chkDescription, &TShowSettings::Description},
        {chkDelete, &TShowSettings::Delete},
        {chkMusicSwitch, &TShowSettings::Music},
    });
}

AboutPage::AboutPage(Session& session) : ConfigPage(session, "tsAbout")
{
    lblProduct = Label("lblProduct", "Vistamoor");
    QFont big = lblProduct->font();
    big.setPointSize(20);
    big.setBold(true);
    lblProduct->setFont(big);
    // The labels are placed by fixed coordinates with no layout, so each one is made a child of
    // the page.
    lblProduct->setParent(this);
    lblProduct->setGeometry(200, 40, 260, 40);
    // VISTAMOOR_VERSION is joined to the "Version " literal at compile time, so it must expand to
    // a string literal.
    auto* lblVersion = Label("lblVersion", "Version " VISTAMOOR_VERSION);
    lblVersion->setParent(this);
    lblVersion->setGeometry(200, 90, 300, 20);
    auto* lblAbout = Label("lblAbout", "A photo slideshow screensaver with a friendly frog.");
    lblAbout->setParent(this);
    lblAbout->setWordWrap(true);
    lblAbout->setGeometry(40, 140, 480, 60);
}

} // namespace vm
