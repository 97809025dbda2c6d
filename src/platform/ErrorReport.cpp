// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorReport.h"

#include "core/AppError.h"
#include "core/Texts.h"
#include "platform/Dialogs.h"

#include <exception>

namespace ErrorReport {

// Compares UTF-16 code units: "Disk full" ends in 'l', which sorts after '.', and becomes "Disk
// full."; a message ending in '.', '!' or ')' stays as it is, and an empty one stays empty.
QString text(const QString& message) {
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void run(Dialogs& dialogs, const std::function<void()>& handler) {
    QString message;
    try {
        handler();
        // Returning here means a handler that succeeded never opens the report.
        return;
    } catch (const AppError& e) {
        message = e.message();
    } catch (const std::exception& e) {
        message = Texts::unexpectedError().arg(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        message = Texts::unexpectedError().arg(QStringLiteral("?"));
    }
    // Every failure caught above reaches the user through this one call.
    dialogs.errorReport(text(message));
}

} // namespace ErrorReport
