/*
 * Checks TranslateForm, which takes "Form.Component.Property=value" lines from the [COMPONENT]
 * section of a language file loaded into a TsMultiLang and applies them to the children of the
 * window whose objectName equals the form part. Form builds a window whose widgets carry the names
 * those lines use. Language writes and loads the file in a temporary folder. Each test builds
 * both, translates once and then reads the widgets back.
 */
#include "lang/qt/TranslateForm.h"

#include "support/TempDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <fstream>
#include <gtest/gtest.h>

using namespace vm;

namespace {

struct Form {
    QWidget window;
    // The widgets start without a parent and are reparented to window when the constructor adds
    // them to the layout set on it, so window deletes them; tsMusic is parented through tabs.
    QPushButton* btnOk = new QPushButton("OK");
    QLabel* Label1 = new QLabel("label");
    QLineEdit* edtPath = new QLineEdit("path");
    QGroupBox* GroupBox1 = new QGroupBox("group");
    QTabWidget* tabs = new QTabWidget;
    QWidget* tsMusic = new QWidget;

    Form()
    {
        window.setObjectName("frmConfig");
        btnOk->setObjectName("btnOk");
        Label1->setObjectName("Label1");
        edtPath->setObjectName("edtPath");
        GroupBox1->setObjectName("GroupBox1");
        tsMusic->setObjectName("tsMusic");
        tabs->addTab(new QWidget, "first");
        // tsMusic is tab index 1, which is where the first test expects its Caption to land.
        tabs->addTab(tsMusic, "&Music");
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(btnOk), static_cast<QWidget*>(Label1), static_cast<QWidget*>(edtPath),
                           static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(tabs)})
            layout->addWidget(w);
    }
};

TsMultiLang Language(const test::TempDir& dir, const std::string& components)
{
    // The temporary stream is flushed and closed at the end of this statement, before SetLangFile
    // reads the file.
    std::ofstream(dir / "x.lng", std::ios::binary) << "[COMPONENT]\n" << components;
    TsMultiLang lang;
    lang.SetLangFile(dir / "x.lng");
    return lang;
}

} // namespace

class TranslateFormTest : public testing::Test {};

TEST_F(TranslateFormTest, SetsCaptionsTextsAndHintsOfNamedComponents)
{
    test::TempDir dir;
    Form form;
    TranslateForm(Language(dir,
                           "frmConfig.btnOk.Caption=&OK~~now\n"
                           "frmConfig.btnOk.Hint=Keep it\n"
                           "frmConfig.Label1.Caption=Hello\n"
                           "frmConfig.edtPath.Text=/photos\n"
                           "frmConfig.GroupBox1.Caption=Balloon\n"
                           "frmConfig.tsMusic.Caption=Musik\n"),
                  &form.window);
    // The "~~" in the value becomes "\r\n", while the "&" is kept as written.
    EXPECT_EQ(form.btnOk->text(), "&OK\r\nnow");
    EXPECT_EQ(form.btnOk->toolTip(), "Keep it");
    // A Hint sets both the tooltip and a dynamic "Hint" property.
    EXPECT_EQ(form.btnOk->property("Hint").toString(), "Keep it");
    EXPECT_EQ(form.Label1->text(), "Hello");
    EXPECT_EQ(form.edtPath->text(), "/photos");
    EXPECT_EQ(form.GroupBox1->title(), "Balloon");
    // A tab page's Caption shows up as the text of its tab in the QTabWidget.
    EXPECT_EQ(form.tabs->tabText(1), "Musik");
}

TEST_F(TranslateFormTest, SkipsOtherFormsMissingComponentsAndNonStringProperties)
{
    test::TempDir dir;
    Form form;
    // None of these lines may change anything. The form part must match the window's name in the
    // same case. Unknown components, dotted or non-string properties, and the window named as its
    // own component are all passed over.
    TranslateForm(Language(dir,
                           "frmDescript.btnOk.Caption=other window\n"
                           "FRMCONFIG.btnOk.Caption=case matters\n"
                           "frmConfig.btnMissing.Caption=nobody\n"
                           "frmConfig.btnOk.Font.Name=Arial\n"
                           "frmConfig.btnOk.enabled=0\n"
                           "frmConfig.btnOk.Nonsense=x\n"
                           "frmConfig.frmConfig.Caption=the window itself\n"),
                  &form.window);
    EXPECT_EQ(form.btnOk->text(), "OK");
    EXPECT_TRUE(form.btnOk->isEnabled());
    EXPECT_EQ(form.window.windowTitle(), "");
}

TEST_F(TranslateFormTest, QtStringPropertiesByTheirOwnName)
{
    test::TempDir dir;
    Form form;
    TranslateForm(Language(dir, "frmConfig.edtPath.placeholderText=Choose a folder\n"), &form.window);
    EXPECT_EQ(form.edtPath->placeholderText(), "Choose a folder");
}
