// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>

// The backends' log categories. By default only warnings show: each fallback
// leaves one. QT_LOGGING_RULES="timed-shutdown.*=true" shows what each
// backend chose as well. A note's text is never logged.
Q_DECLARE_LOGGING_CATEGORY(lcPower)
Q_DECLARE_LOGGING_CATEGORY(lcIdle)
Q_DECLARE_LOGGING_CATEGORY(lcMusic)
Q_DECLARE_LOGGING_CATEGORY(lcTray)
Q_DECLARE_LOGGING_CATEGORY(lcNotes)
