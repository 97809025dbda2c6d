// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/UnsavedWork.h"

#include "core/AppError.h"
#include "core/Formats.h"
#include "core/Texts.h"
#include "platform/Clock.h"
#include "platform/DataFile.h"
#include "platform/Dialogs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

UnsavedWork::UnsavedWork(Clock& clock, Dialogs& dialogs, QString log, QObject* parent)
    : QObject(parent), m_clock(clock), m_dialogs(dialogs), m_log(std::move(log)) {}

void UnsavedWork::add(PendingChanges& part) {
    m_parts << &part;
}

UnsavedWork::Outcome UnsavedWork::savePending() {
    QStringList saved;
    QStringList failed;
    // A part whose save throws AppError adds its message to failed, and the parts after it are
    // still saved; a part that returns empty text saved nothing and is left out.
    for (PendingChanges* part : std::as_const(m_parts)) {
        try {
            if (const QString what = part->savePending(); !what.isEmpty())
                saved << what;
        } catch (const AppError& e) {
            failed << e.message();
        }
    }
    // The log is written only when something was saved: a timestamp line, then one line per saved
    // part, each ended by CRLF.
    if (!saved.isEmpty()) {
        const QString when = m_clock.now().toString(Formats::unsavedLogTime);
        try {
            // An earlier entry stays: a power-off that was refused left the
            // program running, and its news is still to be told.
            QByteArray log;
            // The existing entries are read first and the new entry is appended to them.
            if (QFileInfo::exists(m_log))
                log = DataFile::read(m_log, Texts::cannotOpenFile());
            log += (when + QStringLiteral("\r\n") + saved.join(QStringLiteral("\r\n")) +
                    QStringLiteral("\r\n"))
                       .toUtf8();
            DataFile::write(m_log, log, Texts::cannotCreateFile());
        } catch (const AppError& e) {
            // A log that cannot be written joins the failures, so the caller hears of it even
            // though the changes themselves were saved.
            failed << e.message();
        }
    }
    return Outcome{saved.join(QStringLiteral("\r\n")), failed.join(QStringLiteral("\r\n"))};
}

void UnsavedWork::tellWhatWasSaved() {
    if (!QFileInfo::exists(m_log))
        return;
    QString text;
    try {
        text = QString::fromUtf8(DataFile::read(m_log, Texts::cannotOpenFile())).trimmed();
    } catch (const AppError& e) {
        // An unreadable log is reported and kept, so the next start reads it again.
        m_dialogs.notice(e.message());
        return;
    }
    // Told once, before the box waits for the user.
    QFile::remove(m_log);
    m_dialogs.notice(Texts::unsavedWasSaved().arg(text));
}
