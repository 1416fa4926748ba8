#pragma once
// One row per control that shows a stored value: the control and the field of
// the live settings it edits. Loading and storing walk the same rows, so a
// control can't be shown from one field and stored into another. The kind of
// control decides how the value is shown: check boxes and two-choice combo
// boxes (the first choice false) take Booleans, spin
// edits, track bars and colour swatches integers, line edits and memos texts
// (memos with CR LF line ends in the settings), time edits "HH:MM" or nothing.
// GUI thread only.
#include "settings/ConfigTable.h"

#include <span>

class QWidget;

namespace vm {

struct ControlBinding {
    QWidget* control;
    SettingField field;
};

void LoadBindings(std::span<const ControlBinding> rows, const TShowSettings& settings);
void StoreBindings(std::span<const ControlBinding> rows, TShowSettings& settings);

} // namespace vm
