// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/QtShell.h"

#include <QDesktopServices>
#include <QUrl>

void QtShell::open(const QString& target) {
    // An address, or a path to a file, as the user would type either.
    const QUrl url = QUrl::fromUserInput(target, QString(), QUrl::AssumeLocalFile);
    if (url.isValid())
        QDesktopServices::openUrl(url);
}
