/*
 * A balloon dialog that edits a photo's description text. FormShow opens the host's current photo
 * in editor_, shows its text in the memo and remembers that text. OK commits the memo only if it
 * differs, Cancel just closes, and BalloonClosed hands the pointer and the show back to the host.
 * open_ marks the span between FormShow and BalloonClosed, and the buttons do nothing outside it.
 * Text that is not valid UTF-8 round-trips through Latin-1 where it can, so its bytes come back
 * unchanged.
 */
#include "character/qt/frmDescript.h"

#include "lang/qt/TranslateForm.h"
#include "toolkit/FlatButton.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/QtConversions.h"
#include "util/Error.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringDecoder>

namespace vm {

namespace {

constexpr int kClientWidth = 330;
constexpr int kClientHeight = 226;
constexpr TColor kButtonColor = 13434879; // light yellow

bool IsUtf8(const std::string& bytes)
{
    // Decodes the whole string statelessly; any invalid sequence sets the error flag checked
    // below.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    return !decoder.hasError();
}

bool FitsLatin1(const QString& text)
{
    // Any code unit above 0xFF has no Latin-1 byte, so toLatin1 would lose it.
    for (QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

TfrmDescript::TfrmDescript(DescriptHost host, const std::string& langFile, QWidget* parent)
    : TAssistantBalloon(parent)
    , host_(std::move(host))
{
    setObjectName("frmDescript");
    setWindowTitle("Description:");
    // The host may bring its own error display; otherwise errors go to a message box over this
    // balloon.
    if (!host_.showError)
        host_.showError = [this](const std::string& message) { ShowErrorBox(this, Q(message)); };

    Panel = new QWidget(this);
    Panel->setObjectName("Panel");
    Panel->resize(kClientWidth, kClientHeight);

    Label1 = new QLabel(Panel);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setGeometry(7, 6, 316, 48);

    Memo1 = new QPlainTextEdit(Panel);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(7, 56, 316, 119);
    // The filter lets Enter and Escape in the memo act as OK and Cancel (see eventFilter).
    Memo1->installEventFilter(this);

    ofbOK = new TFlatButton(Panel);
    ofbOK->setObjectName("ofbOK");
    ofbOK->setText("&OK");
    ofbOK->setGeometry(56, 186, 100, 31);
    ofbCancel = new TFlatButton(Panel);
    ofbCancel->setObjectName("ofbCancel");
    ofbCancel->setText("&Cancel");
    ofbCancel->setGeometry(174, 186, 100, 31);
    for (TFlatButton* button : {ofbOK, ofbCancel}) {
        button->SetFlatLook(false);
        button->SetBackground(ToQColor(kButtonColor));
        button->setFocusPolicy(Qt::StrongFocus);
    }
    connect(ofbOK, &QAbstractButton::clicked, this, &TfrmDescript::ofbOKClick);
    connect(ofbCancel, &QAbstractButton::clicked, this, &TfrmDescript::ofbCancelClick);
    SetCustomPanel(Panel);

    // FormCreate
    sm.SetLangFile(langFile);
    TranslateForm(sm, this);
    const QFont font = ToQFont(sm.LanguageFont(false));
    Panel->setFont(font);
    // Every descendant gets the language's font after translation; the memo and the buttons are
    // then set apart below.
    for (QWidget* child : Panel->findChildren<QWidget*>())
        child->setFont(font);
    QFont memoFont = font; // the language's face at the memo's own 16 pixels
    memoFont.setPixelSize(16);
    Memo1->setFont(memoFont);
    for (TFlatButton* button : {ofbOK, ofbCancel})
        button->SetFonts(font, font);
    setAccessibleName(windowTitle());
}

std::string TfrmDescript::GetDescript() const
{
    // Without a currentPhotoPath callback, an empty path is passed.
    return vm::GetDescript(host_.currentPhotoPath ? host_.currentPhotoPath() : std::string());
}

void TfrmDescript::FormShow()
{
    // Set first, so OK, Cancel and BalloonClosed act only for a balloon that has been shown.
    open_ = true;
    host_.setPointerVisible(true);
    Memo1->clear();
    editor_.Open(host_.currentPhotoPath ? host_.currentPhotoPath() : std::string());
    std::string label;
    sm.LanguageString("strDescript", label);
    Label1->setText(Q(label + "\r\n  " + editor_.FPhotoName()));
    const std::string initial = editor_.InitialText();
    // latin1_ decides how MemoBytes turns the edited text back into bytes.
    latin1_ = !IsUtf8(initial);
    // Bytes that are not UTF-8 come from another system's 8-bit code page:
    // Latin-1 shows each byte as one character and gives the same byte back.
    shownText_ = latin1_ ? QString::fromLatin1(initial.data(), qsizetype(initial.size())) : Q(initial);
    Memo1->setPlainText(shownText_);
    Memo1->moveCursor(QTextCursor::End);
    SetFocusControl(Memo1);
    if (!editor_.LoadError().empty())
        host_.showError(editor_.LoadError());
}

bool TfrmDescript::eventFilter(QObject* watched, QEvent* event)
{
    // Memo1KeyDown: Enter is OK and Escape is Cancel, whatever modifiers are held.
    if (watched == Memo1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ofbOKClick();
            // Consuming the key keeps the memo from inserting a line break.
            return true;
        }
        if (key == Qt::Key_Escape) {
            ofbCancelClick();
            return true;
        }
    }
    return TAssistantBalloon::eventFilter(watched, event);
}

std::string TfrmDescript::MemoBytes() const
{
    const QString text = Memo1->toPlainText();
    // Text typed outside Latin-1 cannot go back in that form, so the whole text goes through S
    // instead.
    if (latin1_ && FitsLatin1(text)) {
        const QByteArray bytes = text.toLatin1();
        return std::string(bytes.constData(), size_t(bytes.size()));
    }
    return S(text);
}

void TfrmDescript::ofbOKClick()
{
    if (!open_)
        return;
    // Unedited: the file stays byte for byte as it is (line ends, separator, encoding).
    if (Memo1->toPlainText() != shownText_) {
        try {
            // The memo empties only when Commit reports true; either way the balloon then closes
            // with mrOk.
            if (editor_.Commit(MemoBytes()))
                Memo1->clear();
        } catch (const std::exception& e) {
            // Nothing was lost; the viewer may try again or cancel.
            host_.showError(e.what());
            return;
        }
    }
    SetModalResult(mrOk);
}

void TfrmDescript::ofbCancelClick()
{
    if (open_)
        SetModalResult(mrCancel);
}

void TfrmDescript::BalloonClosed()
{
    if (!open_)
        return;
    // Cleared first, so a second close does not hide the pointer or resume the show again.
    open_ = false;
    host_.setPointerVisible(false);
    host_.resumeShow();
}

} // namespace vm
