// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "core/Texts.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace CommandLine {

namespace {
const QString kShutdownAt = QStringLiteral("shutdown-at");
const QString kAlarmAt = QStringLiteral("alarm-at");
const QString kCancel = QStringLiteral("cancel");
const QString kStatus = QStringLiteral("status");

Parsed badValue(const QString& error) {
    return Parsed{std::nullopt, CommandExit{ExitStatus::BadValue, QString(), error}};
}
} // namespace

Target readTarget(const QString& text, const QDateTime& now) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    auto number = [&m](int i) { return m.captured(i).toInt(); };
    const QDate date = m.hasMatch() ? QDate(number(1), number(2), number(3)) : QDate();
    const QTime time = m.hasMatch() ? QTime(number(4), number(5), number(6)) : QTime();
    if (!date.isValid() || !time.isValid())
        return Target{QDateTime(), Texts::CliBadTime.arg(text)};
    const QDateTime at(date, time);
    // The whole second counts as now: a target in it fires at the next tick.
    const QDateTime second(now.date(),
                           QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (at < second)
        return Target{QDateTime(), Texts::CliPastTime.arg(text)};
    return Target{at, QString()};
}

Parsed parse(const QStringList& arguments, const QDateTime& now) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::CliDescription);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption shutdownAt(kShutdownAt, Texts::CliShutdownAt, Texts::CliTimeValue);
    const QCommandLineOption alarmAt(kAlarmAt, Texts::CliAlarmAt, Texts::CliTimeValue);
    const QCommandLineOption cancel(kCancel, Texts::CliCancel);
    const QCommandLineOption status(kStatus, Texts::CliStatus);
    parser.addOptions({shutdownAt, alarmAt, cancel, status});

    if (!parser.parse(arguments))
        return badValue(parser.errorText());
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return Parsed{std::nullopt, CommandExit{ExitStatus::Ok, parser.helpText(), QString()}};
    if (parser.isSet(version)) {
        return Parsed{std::nullopt, CommandExit{ExitStatus::Ok,
                                                QCoreApplication::applicationName() + u' ' +
                                                    QCoreApplication::applicationVersion() + u'\n',
                                                QString()}};
    }
    if (!parser.positionalArguments().isEmpty())
        return badValue(Texts::CliUnexpected.arg(parser.positionalArguments().join(u' ')));

    qsizetype given = 0;
    for (const QString& name : {kShutdownAt, kAlarmAt, kCancel, kStatus})
        given += parser.optionNames().count(name);
    if (given > 1)
        return badValue(Texts::CliOneCommand);

    Command command;
    if (parser.isSet(shutdownAt) || parser.isSet(alarmAt)) {
        const bool shutdown = parser.isSet(shutdownAt);
        const Target target = readTarget(parser.value(shutdown ? shutdownAt : alarmAt), now);
        if (!target.error.isEmpty())
            return badValue(target.error);
        command.kind = shutdown ? Command::Kind::ShutdownAt : Command::Kind::AlarmAt;
        command.target = target.at;
    } else if (parser.isSet(cancel)) {
        command.kind = Command::Kind::Cancel;
    } else if (parser.isSet(status)) {
        command.kind = Command::Kind::Status;
    }
    return Parsed{command, CommandExit()};
}

bool mayOpenWindows(const QStringList& arguments) {
    static const QStringList asking = {QStringLiteral("-h"),         QStringLiteral("--help"),
                                       QStringLiteral("--help-all"), QStringLiteral("-v"),
                                       QStringLiteral("--version"),  QStringLiteral("--status"),
                                       QStringLiteral("--cancel")};
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--")
            break;
        if (asking.contains(argument))
            return false;
    }
    return true;
}

} // namespace CommandLine
