// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppError.h"
#include "core/Texts.h"

#include <QStringList>

// Entry `index` of a string list; an index outside it fails with the string
// list's own error.
inline const QString& stringAt(const QStringList& list, qsizetype index) {
    if (index < 0 || index >= list.size())
        throw AppError(Texts::listIndexOutOfBounds().arg(index));
    return list[index];
}
