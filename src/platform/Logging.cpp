// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Logging.h"

// Each category starts at QtWarningMsg, so debug and info lines stay hidden until logging rules
// switch them on.
Q_LOGGING_CATEGORY(lcPower, "timed-shutdown.power", QtWarningMsg)
Q_LOGGING_CATEGORY(lcIdle, "timed-shutdown.idle", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMusic, "timed-shutdown.music", QtWarningMsg)
Q_LOGGING_CATEGORY(lcTray, "timed-shutdown.tray", QtWarningMsg)
Q_LOGGING_CATEGORY(lcNotes, "timed-shutdown.notes", QtWarningMsg)
