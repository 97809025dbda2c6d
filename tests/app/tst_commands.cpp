// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeClock.h"
#include "FakeDesk.h"
#include "TimeZone.h"
#include "app/CommandLine.h"
#include "app/RemoteControl.h"
#include "core/Texts.h"

#include <QtTest>

namespace {
// The half second tests rounding: spans count from 12:00:00, the current second is not yet past,
// and time left rounds up.
const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0, 0, 500));

// Puts the program name first, as it would be in argv.
QStringList args(const QStringList& options) {
    return QStringList{QStringLiteral("timed-shutdown")} + options;
}

// Runs commands against a fake desk, which is passed as both of the control's first two
// parameters, and a clock fixed at kNow. The control is declared last, so it is built after the
// clock and desk it is given.
struct Remote {
    Remote() { clock.set(kNow); }
    // Expects exactly one answer per command. The answer is recorded together with whether the
    // desk's box was open at the moment of the reply.
    RemoteControl::Answer run(const Command& command) {
        answers.clear();
        control.run(command, [this](const RemoteControl::Answer& a) {
            answers << a;
            boxOpenAtReply = desk.boxOpen;
        });
        // Lets a reply that is delivered through the event loop arrive before the answers are
        // counted.
        QCoreApplication::processEvents();
        // Zero or several answers abort the whole test run.
        if (answers.size() != 1)
            qFatal("%d answers", int(answers.size()));
        return answers.first();
    }

    FakeClock clock;
    FakeDesk desk;
    RemoteControl control{desk, desk, clock};
    QList<RemoteControl::Answer> answers;
    bool boxOpenAtReply = false;
};

// The command's other fields keep their defaults.
Command at(Command::Kind kind, const QDateTime& target) {
    return Command{kind, target};
}
} // namespace

// Lets Command be used as a data column.
Q_DECLARE_METATYPE(Command)

class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void skippedTimes_data();
    void skippedTimes();
    void printable_data();
    void printable();
    void helpAndVersion();
    void mayOpenWindows_data();
    void mayOpenWindows();
    void startBringsToFront();
    void armWhileStopped_data();
    void armWhileStopped();
    void armWhileRunningMovesTheTarget();
    void refusedPressIsAnsweredWhenItsBoxOpens();
    void cancel();
    void stoppingIsSafeWhileABoxWaits();
    void postpone();
    void status_data();
    void status();
    void statusOfALateMinute();
};

// The version test expects exactly this name and version.
void TestCommands::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("timed-shutdown"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

// A kind of -1 marks a row that must fail with exactly the error text. The expected column carries
// the span, minutes, warning and hidden fields; any field not set there must keep its default.
void TestCommands::parse_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("kind"); // -1: ends at once
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    QTest::addColumn<Command>("expected"); // the rest of the command
    // A template; each bad value is filled into its %1.
    const QString bad = Texts::cliBadTime();
    auto row = [](const char* name, const QStringList& options, int kind, const QString& target,
                  const QString& error, const Command& expected = Command()) {
        QTest::newRow(name) << options << kind << target << error << expected;
    };
    const int start = int(Command::Kind::Start);
    const int shutdown = int(Command::Kind::ShutdownAt);
    const int alarm = int(Command::Kind::AlarmAt);
    const int postpone = int(Command::Kind::Postpone);
    // Each of these changes one field from its default, so by default a warning is given, the
    // window shows, and the target is not a span.
    Command noWarning;
    noWarning.warning = false;
    Command hidden;
    hidden.hidden = true;
    Command span;
    span.span = true;
    // A Start command has no target, so its target prints empty.
    row("nothing", {}, start, QString(), QString());
    row("hidden", {"--hidden"}, start, QString(), QString(), hidden);
    row("shutdown", {"--shutdown-at", "2026-12-12 23:55:55"}, shutdown, "2026-12-12 23:55:55", "");
    row("shutdown with =", {"--shutdown-at=2027-01-01 00:00:00"}, shutdown, "2027-01-01 00:00:00",
        "");
    row("shutdown without warning", {"--shutdown-at", "2026-12-12 23:55:55", "--no-warning"},
        shutdown, "2026-12-12 23:55:55", "", noWarning);
    // Spaces around the value are dropped.
    row("alarm", {"--alarm-at", " 2026-12-13 07:00:00 "}, alarm, "2026-12-13 07:00:00", "");
    // The current second, 12:00:00 at 12:00:00.5, still counts as now.
    row("this second", {"--alarm-at", "2026-12-12 12:00:00"}, alarm, "2026-12-12 12:00:00", "");
    row("cancel", {"--cancel"}, int(Command::Kind::Cancel), "", "");
    row("status", {"--status"}, int(Command::Kind::Status), "", "");
    // A second earlier is past and refused.
    row("past", {"--shutdown-at", "2026-12-12 11:59:59"}, -1, "",
        Texts::cliPastTime().arg("2026-12-12 11:59:59"));
    // Refused forms include a date without a time, the T separator, one-digit months, an
    // impossible day, out-of-range hour, minute or second, words, an empty value, and malformed
    // times of day.
    for (const char* value :
         {"2026-12-12", "2026-12-12T23:55:55", "2026-2-3 01:02:03", "2026-02-30 01:02:03",
          "2026-12-12 24:00:00", "2026-12-12 23:60:00", "2026-12-12 23:55:60", "tomorrow", "",
          "24:00", "7:60", "7", "07:00:0", "123:00", "7h"})
        row(qPrintable(QStringLiteral("bad %1").arg(value)), {"--alarm-at", value}, -1, "",
            bad.arg(value));

    // A time of day: the next one, today or tomorrow.
    row("later today", {"--shutdown-at", "23:30"}, shutdown, "2026-12-12 23:30:00", "");
    // 7:00 has already passed today, so the target is tomorrow.
    row("tomorrow", {"--alarm-at", "7:00"}, alarm, "2026-12-13 07:00:00", "");
    row("today, this second", {"--alarm-at", "12:00:00"}, alarm, "2026-12-12 12:00:00", "");
    // 11:59:59 passed half a second ago, so it falls on tomorrow.
    row("a second ago: tomorrow", {"--alarm-at", "11:59:59"}, alarm, "2026-12-13 11:59:59", "");
    // Midnight at 00:00 is always the start of tomorrow.
    row("midnight", {"--shutdown-at", "00:00"}, shutdown, "2026-12-13 00:00:00", "");

    // A span from now, counted from the whole second.
    row("in minutes", {"--shutdown-in", "45m"}, shutdown, "2026-12-12 12:45:00", "", span);
    // 12:00:00 plus 7 hours 30 minutes gives 19:30:00.
    row("in hours and minutes", {"--alarm-in", "7h30m"}, alarm, "2026-12-12 19:30:00", "", span);
    // 90 with no unit is taken as 90 minutes, giving 13:30:00.
    row("a bare number is minutes", {"--shutdown-in", "90"}, shutdown, "2026-12-12 13:30:00", "",
        span);
    // Units may be upper case and separated by spaces: 12:00:00 plus 1 h 5 m 3 s gives 13:05:03.
    row("spaced, upper case", {"--alarm-in", "1H 5m 3s"}, alarm, "2026-12-12 13:05:03", "", span);
    // A leading plus is allowed: 12:00:00 plus 90 seconds gives 12:01:30.
    row("seconds", {"--alarm-in", "+90s"}, alarm, "2026-12-12 12:01:30", "", span);
    // 13 hours from noon crosses midnight to 01:00 the next day.
    row("past midnight", {"--alarm-in=13h"}, alarm, "2026-12-13 01:00:00", "", span);
    // A zero span targets now, without the half second.
    row("now", {"--alarm-in", "0m"}, alarm, "2026-12-12 12:00:00", "", span);
    // Refused spans include a unit without a number, an empty value, a negative value, a decimal,
    // words, a very long number of minutes, units out of order, clock notation and a leading unit.
    for (const char* value :
         {"m", "", "-5m", "1.5h", "45 minutes", "1234567m", "5m3h", "7:30", "h30m"})
        row(qPrintable(QStringLiteral("bad span %1").arg(value)), {"--shutdown-in", value}, -1, "",
            Texts::cliBadSpan().arg(value));

    // A postponement is stored in minutes only: "10", "10m" and "1h30m" give 10, 10 and 90.
    Command tenMinutes;
    tenMinutes.minutes = 10;
    Command ninetyMinutes;
    ninetyMinutes.minutes = 90;
    row("postpone", {"--postpone", "10m"}, postpone, "", "", tenMinutes);
    row("postpone a bare number", {"--postpone=10"}, postpone, "", "", tenMinutes);
    row("postpone hours", {"--postpone", "1h30m"}, postpone, "", "", ninetyMinutes);
    // Seconds, zero and words are refused for a postponement.
    for (const char* value : {"30s", "90s", "0m", "0", "soon"})
        row(qPrintable(QStringLiteral("bad postpone %1").arg(value)), {"--postpone", value}, -1, "",
            Texts::cliBadPostpone().arg(value));

    // Beyond the date picker's last day: refused, never clamped or wrapped.
    const QString last = QStringLiteral("9999-12-31 23:59:59");
    row("far ahead", {"--shutdown-at", "2100-01-01 00:00:00"}, shutdown, "2100-01-01 00:00:00", "");
    // 999999 hours is 41666 days and 15 hours, so from noon the target lands at 03:00.
    row("far ahead in a span", {"--shutdown-in", "999999h"}, shutdown, "2141-01-10 03:00:00", "",
        span);
    // The last second of 9999 is accepted.
    row("the last moment", {"--alarm-at", last}, alarm, last, "");
    // A year with five digits is refused with the bad-time text.
    row("past the last day", {"--alarm-at", "10000-01-01 00:00:00"}, -1, "",
        bad.arg("10000-01-01 00:00:00"));
    // One character over the length limit is refused with the length message, not the bad-time
    // message.
    const QString tooLong(CommandLine::kMaxValue + 1, u'1');
    row("too long a time", {"--shutdown-at", tooLong}, -1, "",
        Texts::cliTooLong().arg(CommandLine::kMaxValue));
    row("too long a span", {"--alarm-in", tooLong}, -1, "",
        Texts::cliTooLong().arg(CommandLine::kMaxValue));

    // Only one command may be given: two different commands, the same one twice, or an "at" mixed
    // with an "in" are all refused.
    row("two commands", {"--cancel", "--status"}, -1, "", Texts::cliOneCommand());
    row("twice", {"--shutdown-at", "2026-12-13 00:00:00", "--shutdown-at", "2026-12-14 00:00:00"},
        -1, "", Texts::cliOneCommand());
    row("shutdown and alarm",
        {"--shutdown-at", "2026-12-13 00:00:00", "--alarm-at", "2026-12-13 00:00:00"}, -1, "",
        Texts::cliOneCommand());
    row("at and in", {"--shutdown-in", "5m", "--alarm-at", "7:00"}, -1, "", Texts::cliOneCommand());
    row("postpone and cancel", {"--postpone", "5m", "--cancel"}, -1, "", Texts::cliOneCommand());
    // --no-warning is refused with an alarm and on its own.
    row("no warning for an alarm", {"--alarm-in", "5m", "--no-warning"}, -1, "",
        Texts::cliNoWarningAlone());
    row("no warning alone", {"--no-warning"}, -1, "", Texts::cliNoWarningAlone());
    // A bare argument is refused and named in the error.
    row("argument", {"now"}, -1, "", Texts::cliUnexpected().arg("now"));
    row("unknown option", {"--reboot"}, -1, "", "Unknown option 'reboot'.");
    row("missing value", {"--shutdown-at"}, -1, "", "Missing value after '--shutdown-at'.");
}

// A failure must give no command, a BadValue status, the exact error and no output. A success must
// give the expected kind, the target printed with kTimeFormat, and the expected fields.
void TestCommands::parse() {
    QFETCH(QStringList, options);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(QString, error);
    QFETCH(Command, expected);
    const CommandLine::Parsed parsed = CommandLine::parse(args(options), kNow);
    if (kind < 0) {
        QVERIFY(!parsed.command);
        QCOMPARE(parsed.exit.status, int(ExitStatus::BadValue));
        QCOMPARE(parsed.exit.error, error);
        QVERIFY(parsed.exit.output.isEmpty());
        return;
    }
    QVERIFY(parsed.command);
    QCOMPARE(int(parsed.command->kind), kind);
    QCOMPARE(parsed.command->target.toString(CommandLine::kTimeFormat), target);
    QCOMPARE(parsed.command->span, expected.span);
    QCOMPARE(parsed.command->minutes, expected.minutes);
    QCOMPARE(parsed.command->warning, expected.warning);
    QCOMPARE(parsed.command->hidden, expected.hidden);
    // Only a target inside a skipped hour carries a note.
    QVERIFY(parsed.command->note.isEmpty());
    // The value goes to the running copy as given, to be read by its clock.
    if (kind == int(Command::Kind::ShutdownAt) || kind == int(Command::Kind::AlarmAt) ||
        kind == int(Command::Kind::Postpone))
        QVERIFY(options.join(u' ').contains(parsed.command->given));
}

// On this day Berlin's clocks jump from 02:00 to 03:00, so every target in the skipped hour lands
// on 03:00.
void TestCommands::skippedTimes_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("skipped");
    const QDate day(2027, 3, 28);
    QTest::newRow("a date and time")
        << QDateTime(QDate(2027, 3, 1), QTime(12, 0))
        << QStringList{"--shutdown-at", "2027-03-28 02:30:00"} << "2027-03-28 03:00:00"
        << "2027-03-28 02:30:00";
    // At 01:00, 2:30 is still ahead today, which puts it inside the skipped hour.
    QTest::newRow("a time of day")
        << QDateTime(day, QTime(1, 0)) << QStringList{"--alarm-at", "2:30"} << "2027-03-28 03:00:00"
        << "2027-03-28 02:30:00";
    // At 03:00 on the day before, 2:15:30 has already passed, so it falls on the skipped day.
    QTest::newRow("a time of day, tomorrow")
        << QDateTime(day.addDays(-1), QTime(3, 0)) << QStringList{"--alarm-at", "2:15:30"}
        << "2027-03-28 03:00:00"
        << "2027-03-28 02:15:30";
}

void TestCommands::skippedTimes() {
    QFETCH(QDateTime, now);
    QFETCH(QStringList, options);
    QFETCH(QString, target);
    QFETCH(QString, skipped);
    const TimeZone berlin("Europe/Berlin");
    // Built in the zone: the data rows were made before it was set.
    const QDateTime at(now.date(), now.time());
    const CommandLine::Parsed parsed = CommandLine::parse(args(options), at);
    QVERIFY2(parsed.command, qPrintable(parsed.exit.error));
    QCOMPARE(parsed.command->target.toString(CommandLine::kTimeFormat), target);
    // The note names both the time asked for and the time used.
    QCOMPARE(parsed.command->note, Texts::cliSkippedTime().arg(skipped, target));

    // The running copy says so in its answer, before the status.
    Remote r;
    // The remote clock is set to the same moment, so the running copy resolves the time the same
    // way.
    r.clock.set(at);
    const RemoteControl::Answer a = r.run(*parsed.command);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(a.text.startsWith(parsed.command->note + u'\n' + r.desk.tip + u'\n' +
                              Texts::statusRunning()));
    QVERIFY(a.text.contains(Texts::statusTarget().arg(target)));
}

// CJK text, newlines and tabs pass unchanged. Control characters are removed while the printable
// characters after them stay, and bidirectional overrides, isolates and marks are removed too.
void TestCommands::printable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << QStringLiteral("排程: 停止\n目標: x\t1")
                           << QStringLiteral("排程: 停止\n目標: x\t1");
    QTest::newRow("escape sequences") << QStringLiteral("\x1b]0;title\x07\x1b[2J\x1b[31mred")
                                      << QStringLiteral("]0;title[2J[31mred");
    QTest::newRow("carriage return, backspace, C1")
        << QStringLiteral("armed\rnot\bx\u009b1m") << QStringLiteral("armednotx1m");
    QTest::newRow("bidirectional formatting")
        << QStringLiteral("排程: \u202Eexe.txt\u202C\n\u2066\u200Fx\u2069")
        << QStringLiteral("排程: exe.txt\nx");
}

void TestCommands::printable() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(CommandLine::printable(text), shown);
}

// Whitespace is stripped from both the help output and each expected text, so wrapping and
// indentation do not affect the check.
void TestCommands::helpAndVersion() {
    for (const char* option : {"--help", "-h", "--help-all"}) {
        const CommandLine::Parsed help = CommandLine::parse(args({option}), kNow);
        QVERIFY(!help.command);
        QCOMPARE(help.exit.status, int(ExitStatus::Ok));
        // Long descriptions are wrapped and indented.
        const auto unwrapped = [](QString text) {
            return text.remove(QRegularExpression(QStringLiteral("\\s+")));
        };
        for (const QString& text :
             {QStringLiteral("--shutdown-at <YYYY-MM-DD HH:MM:SS|HH:MM>"),
              QStringLiteral("--shutdown-in <45m|7h30m>"), QStringLiteral("--alarm-at"),
              QStringLiteral("--alarm-in"), QStringLiteral("--no-warning"),
              QStringLiteral("--postpone <45m|7h30m>"), QStringLiteral("--cancel"),
              QStringLiteral("--status"), QStringLiteral("--hidden"), QStringLiteral("--version"),
              Texts::cliShutdownAt(), Texts::cliShutdownIn(), Texts::cliPostpone(),
              Texts::cliHidden(), Texts::cliStatus()})
            QVERIFY2(unwrapped(help.exit.output).contains(unwrapped(text)), qPrintable(text));
    }
    // The output is the name and version set in initTestCase, followed by a newline.
    const CommandLine::Parsed version = CommandLine::parse(args({"--version"}), kNow);
    QVERIFY(!version.command);
    QCOMPARE(version.exit.status, int(ExitStatus::Ok));
    QCOMPARE(version.exit.output, QStringLiteral("timed-shutdown 1.0\n"));
}

// Only starting or arming may open windows. A bad value such as "x" still counts, and after "--"
// the text "--status" is an argument, not an option.
void TestCommands::mayOpenWindows_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("windows");
    QTest::newRow("nothing") << QStringList() << true;
    QTest::newRow("shutdown") << QStringList{"--shutdown-at", "2026-12-12 23:55:55"} << true;
    QTest::newRow("alarm") << QStringList{"--alarm-at=x"} << true;
    QTest::newRow("status") << QStringList{"--status"} << false;
    QTest::newRow("cancel") << QStringList{"--cancel"} << false;
    QTest::newRow("postpone") << QStringList{"--postpone", "5m"} << false;
    QTest::newRow("postpone=") << QStringList{"--postpone=5m"} << false;
    QTest::newRow("shutdown in") << QStringList{"--shutdown-in", "5m"} << true;
    QTest::newRow("hidden") << QStringList{"--hidden"} << true;
    QTest::newRow("help") << QStringList{"-h"} << false;
    QTest::newRow("version") << QStringList{"--version"} << false;
    QTest::newRow("after --") << QStringList{"--", "--status"} << true;
}

void TestCommands::mayOpenWindows() {
    QFETCH(QStringList, options);
    QFETCH(bool, windows);
    QCOMPARE(CommandLine::mayOpenWindows(args(options)), windows);
}

// An empty Command is Start, whose only step is bringing the window to the front.
void TestCommands::startBringsToFront() {
    Remote r;
    const RemoteControl::Answer a = r.run(Command{});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(r.desk.steps, QStringList{"front"});
}

void TestCommands::armWhileStopped_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("mode");
    QTest::newRow("shutdown") << int(Command::Kind::ShutdownAt) << true
                              << QStringList{"tick shutdown", "tick warning"}
                              << Texts::modeShutdown();
    QTest::newRow("shutdown without warning")
        << int(Command::Kind::ShutdownAt) << false << QStringList{"tick shutdown", "untick warning"}
        << Texts::modeShutdown();
    QTest::newRow("alarm") << int(Command::Kind::AlarmAt) << true << QStringList{"tick alarm"}
                           << Texts::modeAlarm();
}

// The target is 19 hours 29 minutes 59.5 seconds after kNow, which rounds up to 19:30:00 left.
void TestCommands::armWhileStopped() {
    QFETCH(int, kind);
    QFETCH(bool, warning);
    QFETCH(QStringList, ticks);
    QFETCH(QString, mode);
    Remote r;
    const QDateTime target(QDate(2026, 12, 13), QTime(7, 30, 0));
    Command command = at(Command::Kind(kind), target);
    command.warning = warning;
    const RemoteControl::Answer a = r.run(command);
    // The user's order: the date and time, the boxes, then "開始".
    QCOMPARE(r.desk.steps,
             QStringList{"target 2026-12-13 07:30:00"} + ticks + QStringList{"press"});
    QVERIFY(r.desk.running);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, QStringList({r.desk.tip, Texts::statusRunning(), Texts::statusMode().arg(mode),
                                  Texts::statusTarget().arg("2026-12-13 07:30:00"),
                                  Texts::statusLeft().arg("19:30:00")})
                         .join(u'\n'));
}

// A shutdown is armed while an alarm runs: the target is set and the boxes are ticked, but no
// "press" step is expected.
void TestCommands::armWhileRunningMovesTheTarget() {
    Remote r;
    r.desk.running = true;
    r.desk.alarm = true;
    const RemoteControl::Answer a =
        r.run(at(Command::Kind::ShutdownAt, QDateTime(QDate(2026, 12, 12), QTime(13, 0, 0))));
    // Pressing "停止" would stop it.
    QCOMPARE(r.desk.steps,
             QStringList({"target 2026-12-12 13:00:00", "tick shutdown", "tick warning"}));
    QVERIFY(r.desk.running);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(a.text.contains(Texts::statusMode().arg(Texts::modeShutdown())));
}

// The refusal is answered while the desk's box is still open, and nothing starts.
void TestCommands::refusedPressIsAnsweredWhenItsBoxOpens() {
    Remote r;
    r.desk.refuse = true;
    const RemoteControl::Answer a =
        r.run(at(Command::Kind::AlarmAt, QDateTime(QDate(2026, 12, 12), QTime(13, 0, 0))));
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(a.text, Texts::cliRefused());
    QVERIFY(r.boxOpenAtReply);
    QVERIFY(!r.desk.running);
}

void TestCommands::cancel() {
    Remote r;
    // Nothing runs: nothing to press.
    RemoteControl::Answer a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, r.desk.tip + u'\n' + Texts::statusStopped());
    QVERIFY(r.desk.steps.isEmpty());

    // A running shutdown is stopped by one press.
    r.desk.running = true;
    r.desk.shutdown = true;
    a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, r.desk.tip + u'\n' + Texts::statusStopped());
    QCOMPARE(r.desk.steps, QStringList{"press"});
    QVERIFY(!r.desk.running);

    // "停止" refused (the mode box was unticked during the run).
    r.desk.running = true;
    r.desk.refuse = true;
    a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QVERIFY(r.desk.running);
}

// While a box waits, arming fails as busy with no steps; status, postpone and cancel still work.
void TestCommands::stoppingIsSafeWhileABoxWaits() {
    Remote r;
    r.desk.waiting = true;
    // Arming is not done behind the user's back.
    RemoteControl::Answer a =
        r.run(at(Command::Kind::ShutdownAt, QDateTime(QDate(2026, 12, 12), QTime(13, 0, 0))));
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(a.text, Texts::cliBusy());
    QVERIFY(r.desk.steps.isEmpty());
    // Asking changes nothing, and is answered.
    r.desk.running = true;
    r.desk.shutdown = true;
    a = r.run(Command{Command::Kind::Status, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(a.text.split(u'\n').contains(Texts::statusRunning()));
    // Moving the power-off away and stopping it are always safe.
    Command later{Command::Kind::Postpone, {}};
    later.minutes = 10;
    a = r.run(later);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(r.desk.steps, QStringList{"postpone 10"});
    a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, r.desk.tip + u'\n' + Texts::statusStopped());
    QCOMPARE(r.desk.steps, QStringList({"postpone 10", "press"}));
    QVERIFY(!r.desk.running);
}

// With nothing running, postponing fails.
void TestCommands::postpone() {
    Remote r;
    Command command{Command::Kind::Postpone, {}};
    command.minutes = 10;
    // Nothing runs: nothing to postpone, status 1.
    RemoteControl::Answer a = r.run(command);
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(a.text, Texts::cliNothingToPostpone());

    r.desk.running = true;
    r.desk.alarm = true;
    // 12:30 plus 10 minutes gives the 12:40 target checked below.
    r.desk.target = QDateTime(QDate(2026, 12, 12), QTime(12, 30, 0));
    a = r.run(command);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    // The step list is not cleared after the first run, so it holds the steps of both runs.
    QCOMPARE(r.desk.steps, QStringList({"postpone 10", "postpone 10"}));
    QVERIFY(a.text.contains(Texts::statusTarget().arg("2026-12-12 12:40:00")));
    QVERIFY(r.desk.running);

    // Past the date picker's last day: refused as a bad value, the target
    // left as it was.
    r.desk.target = QDateTime(QDate(9999, 12, 31), QTime(23, 0, 0));
    r.desk.steps.clear();
    command.minutes = 60;
    command.given = QStringLiteral("1h");
    a = r.run(command);
    QCOMPARE(a.status, int(ExitStatus::BadValue));
    QCOMPARE(a.text, Texts::cliTooFar().arg("1h", "9999-12-31 23:59:59"));
    QVERIFY(r.desk.steps.isEmpty());
}

void TestCommands::status_data() {
    QTest::addColumn<bool>("shutdown");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QDateTime>("target");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("left");
    const QDate today(2026, 12, 12);
    QTest::newRow("shutdown") << true << false << QDateTime(today, QTime(23, 55, 55))
                              << Texts::modeShutdown() << "11:55:55";
    QTest::newRow("half a second")
        << false << true << QDateTime(today, QTime(12, 0, 1)) << Texts::modeAlarm() << "0:00:01";
    QTest::newRow("days ahead") << true << false << QDateTime(today.addDays(2), QTime(12, 0, 0))
                                << Texts::modeShutdown() << "48:00:00";
    QTest::newRow("past") << true << false << QDateTime(today, QTime(11, 0, 0))
                          << Texts::modeShutdown() << "0:00:00";
    QTest::newRow("mode unticked during the run")
        << false << false << QDateTime(today, QTime(12, 30, 0)) << Texts::statusNoMode()
        << "0:30:00";
}

// status() is called directly, without a command. When stopped it gives the tip and the stopped
// line.
void TestCommands::status() {
    QFETCH(bool, shutdown);
    QFETCH(bool, alarm);
    QFETCH(QDateTime, target);
    QFETCH(QString, mode);
    QFETCH(QString, left);
    Remote r;
    r.desk.running = true;
    r.desk.shutdown = shutdown;
    r.desk.alarm = alarm;
    r.desk.target = target;
    // The tray icon's tip first, as the icon shows it.
    r.desk.tip = QStringLiteral("定時關機程式 關機 12/12 23:55 剩 11:56");
    // The tip is set to arbitrary text, so the first line must be copied exactly as given.
    QCOMPARE(r.control.status(),
             QStringList({r.desk.tip, Texts::statusRunning(), Texts::statusMode().arg(mode),
                          Texts::statusTarget().arg(target.toString(CommandLine::kTimeFormat)),
                          Texts::statusLeft().arg(left)})
                 .join(u'\n'));
    r.desk.running = false;
    r.desk.tip = QStringLiteral("定時關機程式 播放 wake.mp3");
    QCOMPARE(r.control.status(), r.desk.tip + u'\n' + Texts::statusStopped());
}

void TestCommands::statusOfALateMinute() {
    // The target passed (in sleep, or set in the past): the lines count
    // toward the minute's end as the tip does, and name what the power-off
    // waits for, and why.
    Remote r;
    r.desk.running = true;
    r.desk.shutdown = true;
    // desk.target is an hour past, but the expected lines follow facts.at: 44.5 seconds left
    // rounds up to 0:00:45.
    r.desk.target = QDateTime(QDate(2026, 12, 12), QTime(11, 0, 0));
    r.desk.facts.mode = StatusFacts::Mode::Shutdown;
    r.desk.facts.at = QDateTime(QDate(2026, 12, 12), QTime(12, 0, 45));
    // The waiting line joins the blocker's name and the reason for it.
    r.desk.facts.waitingFor = {QStringLiteral("套件更新")};
    r.desk.facts.waitingWhy = {QStringLiteral("正在安裝更新")};
    r.desk.tip = StatusTip::text(r.desk.facts, r.clock.now());
    QCOMPARE(
        r.control.status(),
        QStringList(
            {r.desk.tip, Texts::statusRunning(), Texts::statusMode().arg(Texts::modeShutdown()),
             Texts::statusTarget().arg("2026-12-12 12:00:45"), Texts::statusLeft().arg("0:00:45"),
             Texts::statusWaiting().arg(Texts::powerBlocker().arg("套件更新", "正在安裝更新"))})
            .join(u'\n'));
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
