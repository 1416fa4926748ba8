#pragma once
// Small makers of the dialog's standard controls. GUI thread only.
#include "dialog/qt/ConfigPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <climits>

namespace vm {

inline QCheckBox* Check(const char* name, const char* caption) { return Named<QCheckBox>(name, caption); }
inline QLabel* Label(const char* name, const char* caption) { return Named<QLabel>(name, caption); }

inline QSlider* TrackBar(const char* name, int min, int max)
{
    auto* s = Named<QSlider>(name, Qt::Horizontal);
    s->setRange(min, max);
    s->setTickPosition(QSlider::TicksBelow);
    return s;
}

inline QSpinBox* SpinEdit(const char* name)
{
    auto* s = Named<QSpinBox>(name);
    s->setRange(INT_MIN, INT_MAX); // no bounds, as any stored number may be shown
    return s;
}

// A track bar with captions under its two ends.
inline QWidget* WithEnds(QSlider* slider, QLabel* left, QLabel* right)
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(slider, 0, 0, 1, 2);
    grid->addWidget(left, 1, 0, Qt::AlignLeft);
    grid->addWidget(right, 1, 1, Qt::AlignRight);
    return box;
}

} // namespace vm
