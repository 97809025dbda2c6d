// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <utility>

class Dialogs;

namespace ErrorReport {

// The report's text: the message, with "." added when its last character
// sorts after ".".
QString text(const QString& message);

// Runs one handler; a failure escaping it ends the handler and is shown in the
// application's error report. Nothing escapes into the event loop.
void run(Dialogs& dialogs, const std::function<void()>& handler);

// A slot that runs `method` of `object` through run().
template <typename T> auto guarded(Dialogs& dialogs, T* object, void (T::*method)()) {
    return [&dialogs, object, method] { run(dialogs, [object, method] { (object->*method)(); }); };
}

} // namespace ErrorReport
