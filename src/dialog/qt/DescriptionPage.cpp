/*
 * Builds the description page: two template memos on tabs, buttons that pop up one shared token
 * menu, and an event filter that records where tokens go. A button click rebuilds ppmExif for its
 * kind (EXIF tags or extra values) and sets target_ to the memo of its tab; choosing a leaf item
 * turns it into a token and inserts it into target_ at insertionPoint_. Only a mouse release in
 * either memo sets insertionPoint_, so a click in one memo followed by a menu on the other tab
 * uses the position clicked in the first.
 */
#include "dialog/qt/DescriptionPage.h"

#include "dialog/TokenMenu.h"
#include "dialog/qt/Controls.h"
#include "dialog/qt/Session.h"
#include "metadata/FormatSettings.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vm {
namespace {

// The stretch before the buttons pushes them to the right, under the memo, which takes all spare
// height.
QWidget* TemplateTab(const char* name, QPlainTextEdit* memo, std::initializer_list<QPushButton*> buttons)
{
    auto* tab = Named<QWidget>(name);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* button : buttons)
        row->addWidget(button);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(memo, 1);
    layout->addLayout(row);
    return tab;
}

} // namespace

DescriptionPage::DescriptionPage(Session& session) : ConfigPage(session, "tsDescription")
{
    memExif = Named<QPlainTextEdit>("memExif");
    memNoExif = Named<QPlainTextEdit>("memNoExif");
    Button8 = Named<QPushButton>("Button8", "EXIF Info");
    Button9 = Named<QPushButton>("Button9", "Extra Info");
    Button6 = Named<QPushButton>("Button6", "Extra Info");
    ppmExif = Named<QMenu>("ppmExif", this);
    connect(Button8, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { Button8Click(); }); });
    // Button9 and Button6 share one handler; the sender decides which memo gets the tokens.
    connect(Button9, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { Button9Click(Button9); }); });
    connect(Button6, &QPushButton::clicked, this, [this] { GuardHandler(this, [&] { Button9Click(Button6); }); });
    connect(ppmExif, &QMenu::triggered, this, [this](QAction* item) { GuardHandler(this, [&] { ppmExifHandler(item); }); });
    // The filter watches the viewports because the memos' mouse events arrive there.
    for (QPlainTextEdit* memo : {memExif, memNoExif})
        memo->viewport()->installEventFilter(this);

    auto* tabs = Named<QTabWidget>("PageControl2");
    tabs->addTab(TemplateTab("tsIncludeExif", memExif, {Button8, Button9}), "Include EXIF");
    tabs->addTab(TemplateTab("tsNotIncludeExif", memNoExif, {Button6}), "Not Include EXIF");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label("lblTemplates", "What the character says about each photo:"));
    layout->addWidget(tabs, 1);

    // Both templates are plain bound texts, so this page needs no Load or Store of its own.
    Bind({
        {memExif, &TShowSettings::ExifFormat},
        {memNoExif, &TShowSettings::NoExifFormat},
    });
}

bool DescriptionPage::eventFilter(QObject* watched, QEvent* event)
{
    // By the release the press has already moved the cursor, so selectionStart is the clicked
    // spot.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (QPlainTextEdit* memo : {memExif, memNoExif})
            if (watched == memo->viewport())
                memExifClick(memo);
    }
    // The event is never consumed here, so the memo still handles the click itself.
    return ConfigPage::eventFilter(watched, event);
}

void DescriptionPage::memExifClick(QPlainTextEdit* memo)
{
    const QTextCursor cursor = memo->textCursor();
    // With a selection its start is used; the position is recounted so that each line break counts
    // two, as the field expects.
    insertionPoint_ = CrLfCountOf(memo->toPlainText().toStdU16String(), cursor.selectionStart());
}

void DescriptionPage::BuildMenu(bool exifTags, QPlainTextEdit* target)
{
    target_ = target;
    // EXIF menus show their date samples from a sample EXIF date, extra-value menus from the
    // current time.
    const TDateTime date = exifTags ? ExifSampleDate() : NowDateTime();
    const std::vector<DateSample> samples = DateSamples(date, SystemFormatSettings());
    ppmExif->clear();
    const int count = exifTags ? kExifItems : kExtraItems;
    for (int i = 1; i <= count; ++i) {
        // Each caption is the language text for a numbered key, e.g. strExif3 for the third EXIF
        // item, and that key becomes the item's object name.
        const std::string key = (exifTags ? "strExif" : "strOut") + std::to_string(i);
        const QString caption = Q(session_.sml().Text(key, key));
        // A caption containing DateTime gets a submenu with one item per date sample instead of a
        // plain action.
        if (!caption.contains("DateTime")) {
            ppmExif->addAction(caption)->setObjectName(Q(key));
            continue;
        }
        QMenu* dates = ppmExif->addMenu(caption);
        dates->setObjectName(Q(key));
        for (const DateSample& sample : samples)
            dates->addAction(Q(DateItemCaption(sample)));
    }
}

void DescriptionPage::Button8Click()
{
    BuildMenu(true, memExif);
    ppmExif->popup(Button8->mapToGlobal(QPoint(Button8->width(), 0)));
}

void DescriptionPage::Button9Click(QPushButton* sender)
{
    BuildMenu(false, sender == Button6 ? memNoExif : memExif);
    ppmExif->popup(sender->mapToGlobal(QPoint(sender->width(), 0)));
}

void DescriptionPage::ppmExifHandler(QAction* item)
{
    // Submenu headers carry no token, and nothing is inserted before a button has set target_.
    if (!target_ || item->menu())
        return;
    std::string token;
    const std::string caption = S(item->text());
    auto* parent = qobject_cast<QMenu*>(item->parent());
    // A caption with '[' inside a date submenu is a date sample, whose token also needs the
    // submenu's title; any other item maps from its caption alone.
    if (caption.find('[') != std::string::npos && parent && parent != ppmExif)
        token = TokenOfDateItem(S(parent->title()), caption);
    else
        token = TokenOfItem(caption);
    const std::u16string text = InsertToken(target_->toPlainText().toStdU16String(), insertionPoint_,
                                            QString::fromStdString(token).toStdU16String());
    // The whole text is replaced, which also resets the memo's cursor and undo history.
    target_->setPlainText(QString::fromStdU16String(text));
}

} // namespace vm
