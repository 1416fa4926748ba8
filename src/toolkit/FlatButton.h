#pragma once
// TFlatButton: the flat button of the balloon's dialogs: a caption that may
// wrap, an optional glyph (bullet, up arrow, down arrow), its own font and a
// hover font, drawn on the owner's colour. GUI thread only.
#include <QAbstractButton>
#include <QFont>

namespace vm {

class TFlatButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Glyph { None, Bullet, UpArrow, DownArrow };

    explicit TFlatButton(QWidget* parent = nullptr);

    void SetGlyph(Glyph glyph);
    Glyph GetGlyph() const { return glyph_; }
    void SetWordWrap(bool wrap);
    void SetFonts(const QFont& normal, const QFont& hover);
    void SetBackground(const QColor& color);
    // Office 2000 look: no frame until hovered, no glyph for commands.
    void SetFlatLook(bool flat);
    // Word-wrapping height for `width`, with the glyph and margins.
    int HeightForWidth(int width) const;
    // One-line width of the caption in both fonts, plus `margin`.
    int CaptionWidth(int margin) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Glyph glyph_ = Glyph::None;
    bool wordWrap_ = false;
    bool flat_ = true;
    bool hovered_ = false;
    QFont hoverFont_;
    QColor background_;
};

} // namespace vm
