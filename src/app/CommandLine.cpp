// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "core/DateTimeValue.h"
#include "core/ForeignText.h"
#include "core/Formats.h"
#include "core/Texts.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace CommandLine {

namespace {
// The option names as the parser knows them. mayOpenWindows spells the asking ones out again with
// their dashes, so a renamed option must be renamed there too.
const QString kShutdownAt = QStringLiteral("shutdown-at");
const QString kAlarmAt = QStringLiteral("alarm-at");
const QString kShutdownIn = QStringLiteral("shutdown-in");
const QString kAlarmIn = QStringLiteral("alarm-in");
const QString kPostpone = QStringLiteral("postpone");
const QString kCancel = QStringLiteral("cancel");
const QString kStatus = QStringLiteral("status");
const QString kNoWarning = QStringLiteral("no-warning");
const QString kHidden = QStringLiteral("hidden");

// No command: this start ends at once with status BadValue, `error` on standard error and nothing
// on standard output.
Parsed badValue(const QString& error) {
    return Parsed{std::nullopt, CommandExit{ExitStatus::BadValue, QString(), error}};
}

// The whole second counts as now: a target in it fires at the next tick.
QDateTime wholeSecond(const QDateTime& now) {
    // Drops the milliseconds: at 10:00:00.700 this gives 10:00:00.000, so "10:00:00" written
    // during that second is not refused as past.
    return now.addMSecs(-now.time().msec());
}

// A target the date picker can show, or why it is not one.
Target withinReach(Target target, const QString& text) {
    // A target that already carries an error passes through as it is; the refusal names the last
    // moment in kTimeFormat.
    const QDateTime last = DateTimeValue::lastMoment();
    if (target.error.isEmpty() && target.at > last)
        return Target{QDateTime(), Texts::cliTooFar().arg(text, last.toString(kTimeFormat)),
                      QString()};
    return target;
}

// The asked date and time in kTimeFormat's layout, built from the parts because a skipped moment
// has no QDateTime of its own to print.
QString written(const QDate& date, const QTime& time) {
    return date.toString(QStringLiteral("yyyy-MM-dd")) + u' ' +
           time.toString(QStringLiteral("HH:mm:ss"));
}

// The moment of `date` and `time`, saying so when the clocks skip it.
Target moment(const QDate& date, const QTime& time) {
    // A returned moment whose date or time differs from the asked ones means the clocks skipped
    // it. Asking 02:30 inside a gap from 02:00 to 03:00 gives 03:00, with a note naming both.
    const QDateTime at = DateTimeValue::localMoment(date, time);
    Target target{at, QString(), QString()};
    // An invalid moment gets no note; the callers report it as a bad time.
    if (at.isValid() && (at.date() != date || at.time() != time))
        target.note = Texts::cliSkippedTime().arg(written(date, time), at.toString(kTimeFormat));
    return target;
}

// Seconds in a span as written; empty when it is not one.
std::optional<qint64> spanSeconds(const QString& text) {
    // A bare number is minutes, with an optional leading '+': "45" gives 2700 seconds.
    static const QRegularExpression minutesOnly(QStringLiteral("^\\+?\\s*(\\d{1,6})$"));
    // Each group allows at most six digits, so the sum stays far inside qint64: 999999h alone is
    // 3,599,996,400 seconds.
    static const QRegularExpression parts(
        QStringLiteral(
            "^\\+?\\s*(?:(\\d{1,6})\\s*h)?\\s*(?:(\\d{1,6})\\s*m)?\\s*(?:(\\d{1,6})\\s*s)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    if (const QRegularExpressionMatch m = minutesOnly.match(trimmed); m.hasMatch())
        return m.captured(1).toLongLong() * 60;
    const QRegularExpressionMatch m = parts.match(trimmed);
    // Every group is optional, so "" or a lone "+" would match; requiring one captured group
    // refuses them. Groups not matched capture an empty text, which reads as 0: "7h30m" gives
    // 7·3600 + 30·60 = 27000.
    if (!m.hasMatch() || (!m.hasCaptured(1) && !m.hasCaptured(2) && !m.hasCaptured(3)))
        return std::nullopt;
    return m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 +
           m.captured(3).toLongLong();
}
} // namespace

Target readTarget(const QString& text, const QDateTime& now) {
    // The length is checked before any pattern runs, so an over-long value is refused without
    // being read.
    if (text.size() > kMaxValue)
        return Target{QDateTime(), Texts::cliTooLong().arg(kMaxValue), QString()};
    // `full` takes exactly one space between date and time. `timeOnly` takes "7:05" or "07:05:30";
    // a missing seconds group reads as 0.
    static const QRegularExpression full(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})$"));
    static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QString trimmed = text.trimmed();
    // Both the past check and the "today" below use this whole second, not `now` itself.
    const QDateTime second = wholeSecond(now);
    if (const QRegularExpressionMatch m = full.match(trimmed); m.hasMatch()) {
        auto number = [&m](int i) { return m.captured(i).toInt(); };
        // Out-of-range parts such as month 13 or hour 25 make the date or time invalid. The
        // default Target then has an invalid `at`, reported as a bad time.
        const QDate date(number(1), number(2), number(3));
        const QTime time(number(4), number(5), number(6));
        const Target target = date.isValid() && time.isValid() ? moment(date, time) : Target{};
        if (!target.at.isValid())
            return Target{QDateTime(), Texts::cliBadTime().arg(text), QString()};
        // Only strictly earlier moments are past: a target in the current second is kept and fires
        // at the next tick.
        if (target.at < second)
            return Target{QDateTime(), Texts::cliPastTime().arg(text), QString()};
        return withinReach(target, text);
    }
    if (const QRegularExpressionMatch m = timeOnly.match(trimmed); m.hasMatch()) {
        // QTime rejects hour 24 and minute or second 60, giving a bad time.
        const QTime time(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!time.isValid())
            return Target{QDateTime(), Texts::cliBadTime().arg(text), QString()};
        // The next such time: today's, unless it has passed.
        Target target = moment(second.date(), time);
        // At 22:15, "07:00" today has passed, so tomorrow's 07:00 is taken. "22:15" at 22:15:40
        // compares with 22:15:00, is not earlier, and stays today.
        if (target.at.isValid() && target.at < second)
            target = moment(second.date().addDays(1), time);
        // An invalid moment on the day chosen is a bad time; there is no retry on the next day.
        if (!target.at.isValid())
            return Target{QDateTime(), Texts::cliBadTime().arg(text), QString()};
        return withinReach(target, text);
    }
    // Any other layout, a date without a time among them, is a bad time.
    return Target{QDateTime(), Texts::cliBadTime().arg(text), QString()};
}

Target readSpan(const QString& text, const QDateTime& now) {
    if (text.size() > kMaxValue)
        return Target{QDateTime(), Texts::cliTooLong().arg(kMaxValue), QString()};
    const std::optional<qint64> seconds = spanSeconds(text);
    if (!seconds)
        return Target{QDateTime(), Texts::cliBadSpan().arg(text), QString()};
    // A span counts from the whole second: "90s" at 10:00:00.700 gives 10:01:30. A span is never
    // negative, so there is no past check; "0m" falls in the current second.
    return withinReach(Target{wholeSecond(now).addSecs(*seconds), QString(), QString()}, text);
}

Minutes readPostpone(const QString& text) {
    if (text.size() > kMaxValue)
        return Minutes{0, Texts::cliTooLong().arg(kMaxValue)};
    const std::optional<qint64> seconds = spanSeconds(text);
    // Only whole minutes of at least one are accepted: "30s" and "90s" are refused, "2h" gives
    // 120. The largest accepted span is about 61 million minutes, which fits in an int.
    if (!seconds || *seconds < 60 || *seconds % 60 != 0)
        return Minutes{0, Texts::cliBadPostpone().arg(text)};
    return Minutes{int(*seconds / 60), QString()};
}

QString printable(const QString& text) {
    // Line feeds and tabs are the only control characters kept.
    return ForeignText::shown(text, u"\n\t");
}

Parsed parse(const QStringList& arguments, const QDateTime& now) {
    QCommandLineParser parser;
    parser.setApplicationDescription(Texts::cliDescription());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption shutdownAt(kShutdownAt, Texts::cliShutdownAt(), Formats::cliTimeValue);
    const QCommandLineOption shutdownIn(kShutdownIn, Texts::cliShutdownIn(), Formats::cliSpanValue);
    const QCommandLineOption alarmAt(kAlarmAt, Texts::cliAlarmAt(), Formats::cliTimeValue);
    const QCommandLineOption alarmIn(kAlarmIn, Texts::cliAlarmIn(), Formats::cliSpanValue);
    const QCommandLineOption noWarning(kNoWarning, Texts::cliNoWarning());
    const QCommandLineOption postpone(kPostpone, Texts::cliPostpone(), Formats::cliSpanValue);
    const QCommandLineOption cancel(kCancel, Texts::cliCancel());
    const QCommandLineOption status(kStatus, Texts::cliStatus());
    const QCommandLineOption hidden(kHidden, Texts::cliHidden());
    parser.addOptions(
        {shutdownAt, shutdownIn, alarmAt, alarmIn, noWarning, postpone, cancel, status, hidden});

    // Unknown options and options missing their value end here, with Qt's own error text.
    if (!parser.parse(arguments))
        return badValue(parser.errorText());
    // "help-all" is looked up by name: the parser's help option registers it alongside -h and
    // --help.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return Parsed{std::nullopt, CommandExit{ExitStatus::Ok, parser.helpText(), QString()}};
    if (parser.isSet(version)) {
        return Parsed{std::nullopt, CommandExit{ExitStatus::Ok,
                                                QCoreApplication::applicationName() + u' ' +
                                                    QCoreApplication::applicationVersion() + u'\n',
                                                QString()}};
    }
    // The program takes no positional arguments; they are named back, joined by spaces.
    if (!parser.positionalArguments().isEmpty())
        return badValue(Texts::cliUnexpected().arg(parser.positionalArguments().join(u' ')));

    qsizetype given = 0;
    // Each occurrence counts, so "--cancel --cancel" is refused as well. --hidden and --no-warning
    // are left out because they go along with a command.
    for (const QString& name :
         {kShutdownAt, kShutdownIn, kAlarmAt, kAlarmIn, kPostpone, kCancel, kStatus})
        given += parser.optionNames().count(name);
    if (given > 1)
        return badValue(Texts::cliOneCommand());
    const bool shutdown = parser.isSet(shutdownAt) || parser.isSet(shutdownIn);
    // --no-warning only qualifies a shutdown; with an alarm or alone it is a bad value.
    if (parser.isSet(noWarning) && !shutdown)
        return badValue(Texts::cliNoWarningAlone());

    Command command;
    command.hidden = parser.isSet(hidden);
    if (shutdown || parser.isSet(alarmAt) || parser.isSet(alarmIn)) {
        const bool span = parser.isSet(shutdownIn) || parser.isSet(alarmIn);
        const QCommandLineOption& option =
            shutdown ? (span ? shutdownIn : shutdownAt) : (span ? alarmIn : alarmAt);
        const QString value = parser.value(option);
        const Target target = span ? readSpan(value, now) : readTarget(value, now);
        if (!target.error.isEmpty())
            return badValue(target.error);
        command.kind = shutdown ? Command::Kind::ShutdownAt : Command::Kind::AlarmAt;
        command.target = target.at;
        // The value as written is kept so that a running copy can read it again by its own clock.
        command.given = value;
        command.span = span;
        command.warning = !parser.isSet(noWarning);
        command.note = target.note;
    } else if (parser.isSet(postpone)) {
        const Minutes minutes = readPostpone(parser.value(postpone));
        if (!minutes.error.isEmpty())
            return badValue(minutes.error);
        command.kind = Command::Kind::Postpone;
        command.given = parser.value(postpone);
        command.minutes = minutes.minutes;
    } else if (parser.isSet(cancel)) {
        command.kind = Command::Kind::Cancel;
    } else if (parser.isSet(status)) {
        command.kind = Command::Kind::Status;
    }
    // With no command option, `kind` stays Start; only `hidden` is set.
    return Parsed{command, CommandExit()};
}

bool mayOpenWindows(const QStringList& arguments) {
    // Options that only ask a running copy something, or print help or the version, and so need no
    // windows.
    static const QStringList asking = {QStringLiteral("-h"),         QStringLiteral("--help"),
                                       QStringLiteral("--help-all"), QStringLiteral("-v"),
                                       QStringLiteral("--version"),  QStringLiteral("--status"),
                                       QStringLiteral("--cancel"),   QStringLiteral("--postpone")};
    // The first argument is the program; "--" ends the options, and nothing after it is looked at.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == u"--")
            break;
        // Only the part before '=' is compared, so "--postpone=5m" matches "--postpone".
        if (asking.contains(argument.section(u'=', 0, 0)))
            return false;
    }
    return true;
}

} // namespace CommandLine
