#pragma once

#include <QRect>

class QLineEdit;
class QWidget;
class UpDown;

// Hour, minute and second of a time as three read-only boxes of at most two
// digits, each followed by its up-down ("Edit1".."Edit3", "UpDown1".."UpDown3"),
// starting at 23:55:55. `first` is the hour box; the others follow at `pitch`.
struct TimeRow {
    TimeRow(QWidget* parent, QRect first, int pitch);

    QLineEdit* edits[3];
    UpDown* upDowns[3];
};
