// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeClock.h"
#include "FakeDesk.h"
#include "app/CommandLine.h"
#include "app/RemoteControl.h"
#include "core/Texts.h"

#include <QtTest>

namespace {
const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0, 0, 500));

QStringList args(const QStringList& options) {
    return QStringList{QStringLiteral("timed-shutdown")} + options;
}

struct Remote {
    Remote() { clock.set(kNow); }
    RemoteControl::Answer run(const Command& command) {
        answers.clear();
        control.run(command, [this](const RemoteControl::Answer& a) {
            answers << a;
            boxOpenAtReply = desk.boxOpen;
        });
        QCoreApplication::processEvents();
        if (answers.size() != 1)
            qFatal("%d answers", int(answers.size()));
        return answers.first();
    }

    FakeClock clock;
    FakeDesk desk;
    RemoteControl control{desk, clock};
    QList<RemoteControl::Answer> answers;
    bool boxOpenAtReply = false;
};

Command at(Command::Kind kind, const QDateTime& target) {
    return Command{kind, target};
}
} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void parse_data();
    void parse();
    void helpAndVersion();
    void mayOpenWindows_data();
    void mayOpenWindows();
    void startBringsToFront();
    void armWhileStopped_data();
    void armWhileStopped();
    void armWhileRunningMovesTheTarget();
    void refusedPressIsAnsweredWhenItsBoxOpens();
    void cancel();
    void nothingIsPressedWhileABoxWaits();
    void status_data();
    void status();
};

void TestCommands::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("timed-shutdown"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
}

void TestCommands::parse_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("kind"); // -1: ends at once
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("error");
    const QString bad = Texts::CliBadTime;
    auto row = [](const char* name, const QStringList& options, int kind, const QString& target,
                  const QString& error) {
        QTest::newRow(name) << options << kind << target << error;
    };
    const int start = int(Command::Kind::Start);
    const int shutdown = int(Command::Kind::ShutdownAt);
    const int alarm = int(Command::Kind::AlarmAt);
    row("nothing", {}, start, QString(), QString());
    row("shutdown", {"--shutdown-at", "2026-12-12 23:55:55"}, shutdown, "2026-12-12 23:55:55", "");
    row("shutdown with =", {"--shutdown-at=2027-01-01 00:00:00"}, shutdown, "2027-01-01 00:00:00",
        "");
    row("alarm", {"--alarm-at", " 2026-12-13 07:00:00 "}, alarm, "2026-12-13 07:00:00", "");
    row("this second", {"--alarm-at", "2026-12-12 12:00:00"}, alarm, "2026-12-12 12:00:00", "");
    row("cancel", {"--cancel"}, int(Command::Kind::Cancel), "", "");
    row("status", {"--status"}, int(Command::Kind::Status), "", "");
    row("past", {"--shutdown-at", "2026-12-12 11:59:59"}, -1, "",
        Texts::CliPastTime.arg("2026-12-12 11:59:59"));
    for (const char* value :
         {"2026-12-12", "2026-12-12T23:55:55", "2026-2-3 01:02:03", "2026-02-30 01:02:03",
          "2026-12-12 24:00:00", "2026-12-12 23:60:00", "2026-12-12 23:55:60", "tomorrow", ""})
        row(qPrintable(QStringLiteral("bad %1").arg(value)), {"--alarm-at", value}, -1, "",
            bad.arg(value));
    row("two commands", {"--cancel", "--status"}, -1, "", Texts::CliOneCommand);
    row("twice", {"--shutdown-at", "2026-12-13 00:00:00", "--shutdown-at", "2026-12-14 00:00:00"},
        -1, "", Texts::CliOneCommand);
    row("shutdown and alarm",
        {"--shutdown-at", "2026-12-13 00:00:00", "--alarm-at", "2026-12-13 00:00:00"}, -1, "",
        Texts::CliOneCommand);
    row("argument", {"now"}, -1, "", Texts::CliUnexpected.arg("now"));
    row("unknown option", {"--reboot"}, -1, "", "Unknown option 'reboot'.");
    row("missing value", {"--shutdown-at"}, -1, "", "Missing value after '--shutdown-at'.");
}

void TestCommands::parse() {
    QFETCH(QStringList, options);
    QFETCH(int, kind);
    QFETCH(QString, target);
    QFETCH(QString, error);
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
}

void TestCommands::helpAndVersion() {
    for (const char* option : {"--help", "-h", "--help-all"}) {
        const CommandLine::Parsed help = CommandLine::parse(args({option}), kNow);
        QVERIFY(!help.command);
        QCOMPARE(help.exit.status, int(ExitStatus::Ok));
        for (const QString& text :
             {QStringLiteral("--shutdown-at <YYYY-MM-DD HH:MM:SS>"), QStringLiteral("--alarm-at"),
              QStringLiteral("--cancel"), QStringLiteral("--status"), QStringLiteral("--version"),
              Texts::CliShutdownAt, Texts::CliStatus})
            QVERIFY2(help.exit.output.contains(text), qPrintable(text));
    }
    const CommandLine::Parsed version = CommandLine::parse(args({"--version"}), kNow);
    QVERIFY(!version.command);
    QCOMPARE(version.exit.status, int(ExitStatus::Ok));
    QCOMPARE(version.exit.output, QStringLiteral("timed-shutdown 1.0\n"));
}

void TestCommands::mayOpenWindows_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("windows");
    QTest::newRow("nothing") << QStringList() << true;
    QTest::newRow("shutdown") << QStringList{"--shutdown-at", "2026-12-12 23:55:55"} << true;
    QTest::newRow("alarm") << QStringList{"--alarm-at=x"} << true;
    QTest::newRow("status") << QStringList{"--status"} << false;
    QTest::newRow("cancel") << QStringList{"--cancel"} << false;
    QTest::newRow("help") << QStringList{"-h"} << false;
    QTest::newRow("version") << QStringList{"--version"} << false;
    QTest::newRow("after --") << QStringList{"--", "--status"} << true;
}

void TestCommands::mayOpenWindows() {
    QFETCH(QStringList, options);
    QFETCH(bool, windows);
    QCOMPARE(CommandLine::mayOpenWindows(args(options)), windows);
}

void TestCommands::startBringsToFront() {
    Remote r;
    const RemoteControl::Answer a = r.run(Command{});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(r.desk.steps, QStringList{"front"});
}

void TestCommands::armWhileStopped_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("tick");
    QTest::addColumn<QString>("mode");
    QTest::newRow("shutdown") << int(Command::Kind::ShutdownAt) << "tick shutdown"
                              << Texts::TimeCkBox;
    QTest::newRow("alarm") << int(Command::Kind::AlarmAt) << "tick alarm" << Texts::MusicCkbox;
}

void TestCommands::armWhileStopped() {
    QFETCH(int, kind);
    QFETCH(QString, tick);
    QFETCH(QString, mode);
    Remote r;
    const QDateTime target(QDate(2026, 12, 13), QTime(7, 30, 0));
    const RemoteControl::Answer a = r.run(at(Command::Kind(kind), target));
    // The user's order: the date and time, the mode, then "開始".
    QCOMPARE(r.desk.steps, QStringList({"target 2026-12-13 07:30:00", tick, "press"}));
    QVERIFY(r.desk.running);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, QStringList({r.desk.tip, Texts::StatusRunning, Texts::StatusMode.arg(mode),
                                  Texts::StatusTarget.arg("2026-12-13 07:30:00"),
                                  Texts::StatusLeft.arg("19:30:00")})
                         .join(u'\n'));
}

void TestCommands::armWhileRunningMovesTheTarget() {
    Remote r;
    r.desk.running = true;
    r.desk.alarm = true;
    const RemoteControl::Answer a =
        r.run(at(Command::Kind::ShutdownAt, QDateTime(QDate(2026, 12, 12), QTime(13, 0, 0))));
    // Pressing "停止" would stop it.
    QCOMPARE(r.desk.steps, QStringList({"target 2026-12-12 13:00:00", "tick shutdown"}));
    QVERIFY(r.desk.running);
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(a.text.contains(Texts::StatusMode.arg(Texts::TimeCkBox)));
}

void TestCommands::refusedPressIsAnsweredWhenItsBoxOpens() {
    Remote r;
    r.desk.refuse = true;
    const RemoteControl::Answer a =
        r.run(at(Command::Kind::AlarmAt, QDateTime(QDate(2026, 12, 12), QTime(13, 0, 0))));
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(a.text, Texts::CliRefused);
    QVERIFY(r.boxOpenAtReply);
    QVERIFY(!r.desk.running);
}

void TestCommands::cancel() {
    Remote r;
    // Nothing runs: nothing to press.
    RemoteControl::Answer a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, r.desk.tip + u'\n' + Texts::StatusStopped);
    QVERIFY(r.desk.steps.isEmpty());

    r.desk.running = true;
    r.desk.shutdown = true;
    a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QCOMPARE(a.text, r.desk.tip + u'\n' + Texts::StatusStopped);
    QCOMPARE(r.desk.steps, QStringList{"press"});
    QVERIFY(!r.desk.running);

    // "停止" refused (the mode box was unticked during the run).
    r.desk.running = true;
    r.desk.refuse = true;
    a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QVERIFY(r.desk.running);
}

void TestCommands::nothingIsPressedWhileABoxWaits() {
    Remote r;
    r.desk.waiting = true;
    RemoteControl::Answer a =
        r.run(at(Command::Kind::ShutdownAt, QDateTime(QDate(2026, 12, 12), QTime(13, 0, 0))));
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QCOMPARE(a.text, Texts::CliBusy);
    r.desk.running = true;
    a = r.run(Command{Command::Kind::Cancel, {}});
    QCOMPARE(a.status, int(ExitStatus::Failed));
    QVERIFY(r.desk.steps.isEmpty());
    QVERIFY(r.desk.running);
    // Asking changes nothing, and is answered.
    a = r.run(Command{Command::Kind::Status, {}});
    QCOMPARE(a.status, int(ExitStatus::Ok));
    QVERIFY(a.text.split(u'\n').contains(Texts::StatusRunning));
}

void TestCommands::status_data() {
    QTest::addColumn<bool>("shutdown");
    QTest::addColumn<bool>("alarm");
    QTest::addColumn<QDateTime>("target");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("left");
    const QDate today(2026, 12, 12);
    QTest::newRow("shutdown") << true << false << QDateTime(today, QTime(23, 55, 55))
                              << Texts::TimeCkBox << "11:55:55";
    QTest::newRow("half a second")
        << false << true << QDateTime(today, QTime(12, 0, 1)) << Texts::MusicCkbox << "0:00:01";
    QTest::newRow("days ahead") << true << false << QDateTime(today.addDays(2), QTime(12, 0, 0))
                                << Texts::TimeCkBox << "48:00:00";
    QTest::newRow("past") << true << false << QDateTime(today, QTime(11, 0, 0)) << Texts::TimeCkBox
                          << "0:00:00";
    QTest::newRow("mode unticked during the run")
        << false << false << QDateTime(today, QTime(12, 30, 0)) << Texts::StatusNoMode << "0:30:00";
}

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
    QCOMPARE(r.control.status(),
             QStringList({r.desk.tip, Texts::StatusRunning, Texts::StatusMode.arg(mode),
                          Texts::StatusTarget.arg(target.toString(CommandLine::kTimeFormat)),
                          Texts::StatusLeft.arg(left)})
                 .join(u'\n'));
    r.desk.running = false;
    r.desk.tip = QStringLiteral("定時關機程式 播放 wake.mp3");
    QCOMPARE(r.control.status(), r.desk.tip + u'\n' + Texts::StatusStopped);
}

QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
