/*
 * Moves values between the live settings and the controls of a binding table, choosing how to show
 * or take each value from the control's runtime class. Each row's field is a variant of member
 * pointers; visiting it picks the Show or Take overload for that member's type, and each overload
 * tries the control kinds it knows in turn. A control that matches none of its type's kinds raises
 * an Error naming the control, so a wrong row shows up on the first load or store of its page.
 */
#include "dialog/qt/ControlBinding.h"

#include "dialog/qt/TimeOfDayEdit.h"
#include "toolkit/ColourSwatch.h"
#include "toolkit/QtConversions.h"
#include "util/Error.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace vm {
namespace {

// The object name is what identifies the offending control in the message.
[[noreturn]] void Unbindable(const QWidget* control)
{
    throw Error("The control " + control->objectName().toStdString() + " can't show this kind of setting");
}

void Show(QWidget* control, bool value)
{
    // A combo box holds a Boolean as its index: 0 for false, 1 for true.
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(value);
    else if (auto* choice = qobject_cast<QComboBox*>(control))
        choice->setCurrentIndex(value ? 1 : 0);
    else
        Unbindable(control);
}

void Show(QWidget* control, int32_t value)
{
    if (auto* spin = qobject_cast<QSpinBox*>(control))
        spin->setValue(value);
    else if (auto* slider = qobject_cast<QAbstractSlider*>(control))
        slider->setValue(value);
    else if (auto* swatch = qobject_cast<ColourSwatch*>(control))
        swatch->setColour(value);
    else
        Unbindable(control);
}

// The memo gets the stored CR LF line ends as LF; Take turns each LF back into CR LF, so the
// settings keep CR LF.
void Show(QWidget* control, const std::string& value)
{
    if (auto* time = qobject_cast<TimeOfDayEdit*>(control)) // before the line edit it also is
        time->SetTime(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(Q(value));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(Q(value).replace("\r\n", "\n"));
    else
        Unbindable(control);
}

void Take(const QWidget* control, bool& value)
{
    // Any combo index other than 1, including -1 for no selection, reads back as false.
    if (auto* box = qobject_cast<const QCheckBox*>(control))
        value = box->isChecked();
    else if (auto* choice = qobject_cast<const QComboBox*>(control))
        value = choice->currentIndex() == 1;
    else
        Unbindable(control);
}

void Take(const QWidget* control, int32_t& value)
{
    if (auto* spin = qobject_cast<const QSpinBox*>(control))
        value = spin->value();
    else if (auto* slider = qobject_cast<const QAbstractSlider*>(control))
        value = slider->value();
    else if (auto* swatch = qobject_cast<const ColourSwatch*>(control))
        value = swatch->colour();
    else
        Unbindable(control);
}

void Take(const QWidget* control, std::string& value)
{
    // The time edit is tried first for the same reason as in Show.
    if (auto* time = qobject_cast<const TimeOfDayEdit*>(control))
        value = time->Time();
    else if (auto* edit = qobject_cast<const QLineEdit*>(control))
        value = S(edit->text());
    else if (auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        value = S(memo->toPlainText().replace('\n', "\r\n"));
    else
        Unbindable(control);
}

} // namespace

void LoadBindings(std::span<const ControlBinding> rows, const TShowSettings& settings)
{
    // For a field of type int32_t, visit calls the lambda with that member pointer, so overload
    // resolution picks Show(QWidget*, int32_t).
    for (const ControlBinding& row : rows)
        std::visit([&](auto member) { Show(row.control, settings.*member); }, row.field);
}

void StoreBindings(std::span<const ControlBinding> rows, TShowSettings& settings)
{
    // Fields are written in table order, so a throw partway leaves the earlier rows' fields
    // already changed.
    for (const ControlBinding& row : rows)
        std::visit([&](auto member) { Take(row.control, settings.*member); }, row.field);
}

} // namespace vm
