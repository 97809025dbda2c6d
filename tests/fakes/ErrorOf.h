// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppError.h"

#include <QString>
#include <functional>

// The message of the AppError an operation throws, or "<no error>".
inline QString errorOf(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const AppError& e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}
