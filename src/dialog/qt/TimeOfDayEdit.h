#pragma once
// A line edit for a time of day, "HH:MM", or nothing. Keys that can't lead to
// a time are refused; leaving the edit with a time half typed puts back the
// last whole one, as Qt's own time edits do; a whole time is shown in its
// stored form ("7:30" becomes "07:30"). GUI thread only.
#include <QLineEdit>

#include <string>

namespace vm {

class TimeOfDayEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeOfDayEdit(QWidget* parent = nullptr);

    // Text that is no time shows as empty: it means no time either way.
    void SetTime(const std::string& time);
    // "HH:MM", or empty; a time still being typed counts as the last whole one.
    std::string Time() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Tidy();

    QString lastWhole_;
};

} // namespace vm
