#pragma once
// The pages that only show stored values: "Mis", "&Shortcut" and "&About".
// GUI thread only.
#include "dialog/qt/ConfigPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace vm {

// Timing, sleep mode, preview folder, mouse, language, the background beside a
// photo and the quiet hours.
class MisPage : public ConfigPage {
    Q_OBJECT
public:
    explicit MisPage(Session& session);
    void Load(const TShowSettings& settings) override;

    QComboBox* cmbLang = nullptr; // filled by the dialog's language setup
    // A combo box's items are no string property: the language's texts come this way.
    void TranslateFill(const QString& black, const QString& blurred);

signals:
    void languageChosen(int index);

private:
    void btnPreviewClick();
    void chbMouseClick();

    QLineEdit* edtPreview = nullptr;
    QCheckBox* chbMouse = nullptr;
    QSlider* trbMouse = nullptr;
    QComboBox* cmbFill = nullptr;
};

// The show's single-key commands, each switched on or off.
class ShortcutPage : public ConfigPage {
    Q_OBJECT
public:
    explicit ShortcutPage(Session& session);
};

class AboutPage : public ConfigPage {
    Q_OBJECT
public:
    explicit AboutPage(Session& session);
    QLabel* lblProduct = nullptr;
};

} // namespace vm
