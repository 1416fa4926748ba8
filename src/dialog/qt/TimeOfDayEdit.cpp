#include "dialog/qt/TimeOfDayEdit.h"

#include "settings/QuietHours.h"
#include "toolkit/QtConversions.h"

#include <QRegularExpression>
#include <QValidator>

namespace vm {
namespace {

// The stored form of a whole time, empty for empty text, nothing for anything else.
std::optional<QString> Whole(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    if (const auto minute = ParseTimeOfDay(S(text)))
        return Q(FormatTimeOfDay(*minute));
    return std::nullopt;
}

class TimeOfDayValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int&) const override
    {
        if (Whole(input))
            return Acceptable;
        // The start of a time: an hour that can still be one, a colon, a minute's first digit.
        static const QRegularExpression start(R"(^\s*(\d|[01]\d|2[0-4])?(:([0-5]\d?)?)?\s*$)");
        return start.match(input).hasMatch() ? Intermediate : Invalid;
    }

    void fixup(QString& input) const override
    {
        if (const auto whole = Whole(input))
            input = *whole;
    }
};

} // namespace

TimeOfDayEdit::TimeOfDayEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new TimeOfDayValidator(this));
    setMaxLength(8); // room for spaces around "HH:MM" pasted from elsewhere
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (const auto whole = Whole(text))
            lastWhole_ = *whole;
    });
    connect(this, &QLineEdit::editingFinished, this, &TimeOfDayEdit::Tidy);
}

void TimeOfDayEdit::SetTime(const std::string& time)
{
    lastWhole_ = Whole(Q(time)).value_or(QString());
    setText(lastWhole_);
}

std::string TimeOfDayEdit::Time() const { return S(Whole(text()).value_or(lastWhole_)); }

void TimeOfDayEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Tidy();
}

void TimeOfDayEdit::Tidy()
{
    const QString tidy = Whole(text()).value_or(lastWhole_);
    if (tidy != text())
        setText(tidy);
}

} // namespace vm
