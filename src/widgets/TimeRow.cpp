/*
 * Builds the hour, minute and second boxes on the parent, each one pitch right of the one before,
 * and puts each box's up-down just past the box.
 */
#include "widgets/TimeRow.h"

#include "widgets/UpDown.h"

#include <QLineEdit>

TimeRow::TimeRow(QWidget* parent, QRect first, int pitch) {
    const int maxima[3] = {23, 59, 59};
    const int defaults[3] = {23, 55, 55};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setReadOnly(true);
        edit->setMaxLength(2);
        edit->setAlignment(Qt::AlignCenter);
        const QRect box = first.translated(i * pitch, 0);
        edit->setGeometry(box);
        edits[i] = edit;
        upDowns[i] = new UpDown(QStringLiteral("UpDown%1").arg(i + 1), edit, 0, maxima[i],
                                defaults[i], parent);
        // QRect::right() is the box's last pixel, so the 15-pixel up-down starts at the first
        // pixel outside the box.
        upDowns[i]->setGeometry(box.right() + 1, box.top(), 15, box.height());
    }
}
