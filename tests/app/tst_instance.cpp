// SPDX-License-Identifier: GPL-3.0-or-later
#include "FakeClock.h"
#include "FakeDesk.h"
#include "MockCalls.h"
#include "PrivateBus.h"
#include "TimeZone.h"
#include "app/InstanceService.h"
#include "core/Texts.h"
#include "platform/linux/SessionInstance.h"

#include <QDBusConnectionInterface>
#include <QtTest>
#include <future>
#include <unistd.h>

namespace {
// A fixed moment that every clock starts from and that the command lines are parsed against, so a
// shift can be set on one copy's clock alone.
const QDateTime kNow(QDate(2026, 12, 12), QTime(12, 0, 0));

// One running copy of the program: its service over a fake main window, on a
// connection of its own to the test's session bus.
struct Copy {
    // Each copy opens its own named connection to the private bus, so two copies in one process
    // own separate unique names and can compete for the service name.
    explicit Copy(const PrivateBus& bus, const QString& name)
        : name(name), connection(QDBusConnection::connectToBus(bus.address(), name)),
          instance(connection, InstanceService::kService, InstanceService::kPath) {
        clock.set(kNow);
    }
    // Dropping the named connection is what lets the bus free the service name, as
    // aCopyThatEndedLeavesTheNameFree relies on.
    ~Copy() { QDBusConnection::disconnectFromBus(name); }
    // Until ready is called the service has no control to act on, and incoming calls wait, as
    // commandsWaitForTheMainWindow shows.
    void ready() { service.setControl(&control); }

    QString name;
    QDBusConnection connection;
    SessionInstance instance;
    FakeClock clock;
    FakeDesk desk;
    // Declared after desk and clock, and members are built in declaration order, so both exist
    // before control and service take them.
    RemoteControl control{desk, desk, clock};
    InstanceService service{clock};
};

// A later start asks from a thread of its own, as from another process,
// while this one serves.
std::optional<CommandExit> ask(const SessionInstance& instance, const Command& command) {
    // std::launch::async forces a new thread; the command is captured by copy, and the instance by
    // reference, which stays valid because get is called before this function returns.
    auto answer = std::async(std::launch::async, [&instance, command] {
        return InstanceService::ask(instance, command);
    });
    // The asking thread blocks on the bus while the serving copy lives in this same thread, so its
    // reply can only be sent while this loop processes events; calling get alone would leave the
    // call unanswered.
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return answer.get();
}
} // namespace

class TestInstance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void oneCopyOwnsTheName();
    void commandsReachTheRunningCopy();
    void badValuesChangeNothing();
    void commandsWaitForTheMainWindow();
    void valuesAreReadByTheRunningCopysClock();
    void skippedTimeIsSaidInTheAnswer();
    void longValuesAreRefusedUnread_data();
    void longValuesAreRefusedUnread();
    void repliesArePrintedWithoutControls();
    void aSquatterIsNeverAsked();
    void aReplacedProgramIsStillOurs();
    void aCopyThatEndedLeavesTheNameFree();
    void nothingRuns();

private:
    std::unique_ptr<PrivateBus> m_bus;
};

// QtTest runs init before each test function, so every test starts on a fresh private bus on which
// no name is owned yet.
void TestInstance::init() {
    m_bus = std::make_unique<PrivateBus>(PrivateBus::Type::Session);
    QVERIFY(m_bus->isUp());
}

void TestInstance::oneCopyOwnsTheName() {
    Copy first(*m_bus, QStringLiteral("first"));
    Copy second(*m_bus, QStringLiteral("second"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    QCOMPARE(second.instance.claim(&second.service), SessionInstance::Claim::Taken);
    // The bus itself reports the first copy's unique connection name as the owner of the service
    // name.
    QCOMPARE(m_bus->connection().interface()->serviceOwner(InstanceService::kService).value(),
             first.connection.baseService());
    first.ready();

    // A later start without options brings the running copy to the front.
    const std::optional<CommandExit> exit = ask(second.instance, Command{});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QVERIFY(exit->output.isEmpty());
    QCOMPARE(first.desk.steps, QStringList{"front"});
    QVERIFY(second.desk.steps.isEmpty());
}

void TestInstance::commandsReachTheRunningCopy() {
    Copy first(*m_bus, QStringLiteral("first"));
    Copy later(*m_bus, QStringLiteral("later"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();

    std::optional<CommandExit> exit =
        ask(later.instance,
            Command{Command::Kind::ShutdownAt, QDateTime(kNow.date(), QTime(13, 0, 0))});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    // A shutdown target leads to four steps on the running copy: the time is set, shutdown and
    // warning are ticked, and the button is pressed.
    QCOMPARE(first.desk.steps,
             QStringList({"target 2026-12-12 13:00:00", "tick shutdown", "tick warning", "press"}));
    QVERIFY(first.desk.running);

    exit = ask(later.instance, Command{Command::Kind::Status, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    // The status answer is the running copy's own status text with a newline added, so the asking
    // start prints what that copy shows.
    QCOMPARE(exit->output, first.control.status() + u'\n');
    QVERIFY(exit->output.contains(Texts::statusTarget().arg("2026-12-12 13:00:00")));

    // "停止" refused: the running copy's window shows why.
    first.desk.refuse = true;
    exit = ask(later.instance, Command{Command::Kind::Cancel, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Failed));
    QCOMPARE(exit->error, Texts::cliRefused());
    QVERIFY(first.desk.running);

    first.desk.refuse = false;
    exit = ask(later.instance, Command{Command::Kind::Cancel, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    // A successful cancel answers with the desk's tip and then the stopped status, each ending in
    // a newline.
    QCOMPARE(exit->output, first.desk.tip + u'\n' + Texts::statusStopped() + u'\n');
    QVERIFY(!first.desk.running);
}

void TestInstance::badValuesChangeNothing() {
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();
    // The running copy judges a target by its own clock.
    first.clock.set(kNow.addSecs(3600));
    const std::optional<CommandExit> exit = ask(
        first.instance, Command{Command::Kind::AlarmAt, QDateTime(kNow.date(), QTime(12, 30, 0))});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::BadValue));
    QCOMPARE(exit->error, Texts::cliPastTime().arg("2026-12-12 12:30:00"));
    QVERIFY(first.desk.steps.isEmpty());

    // Whatever another client sends.
    QDBusMessage call =
        QDBusMessage::createMethodCall(InstanceService::kService, InstanceService::kPath,
                                       InstanceService::kService, QStringLiteral("ShutdownAt"));
    // Sent raw from the test's own connection with month 13, which bypasses the command-line
    // parser; the service still answers with its bad-value error name.
    call << QStringLiteral("2026-13-01 00:00:00") << true;
    QDBusPendingCall pending = m_bus->connection().asyncCall(call);
    QTRY_VERIFY(pending.isFinished());
    QCOMPARE(pending.error().name(), InstanceService::kBadValue);
    QVERIFY(first.desk.steps.isEmpty());
}

void TestInstance::commandsWaitForTheMainWindow() {
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    QDBusMessage call =
        QDBusMessage::createMethodCall(InstanceService::kService, InstanceService::kPath,
                                       InstanceService::kService, QStringLiteral("AlarmAt"));
    call << QStringLiteral("2026-12-12 12:30:00");
    // The callWaiting signal marks that the call has arrived while no control is set yet.
    QSignalSpy waiting(&first.service, &InstanceService::callWaiting);
    QDBusPendingCall pending = m_bus->connection().asyncCall(call);
    QTRY_COMPARE(waiting.count(), 1);
    QCoreApplication::processEvents();
    // Even after events are processed the call stays open and the desk is untouched; only ready
    // lets it finish and reach the desk.
    QVERIFY(!pending.isFinished());
    QVERIFY(first.desk.steps.isEmpty());
    first.ready();
    QTRY_VERIFY(pending.isFinished());
    QVERIFY(!pending.isError());
    QCOMPARE(first.desk.steps, QStringList({"target 2026-12-12 12:30:00", "tick alarm", "press"}));
}

void TestInstance::valuesAreReadByTheRunningCopysClock() {
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();
    // The running copy's clock is a minute on from the asking start's.
    first.clock.set(kNow.addSecs(60));
    auto parsed = [](const QStringList& options) {
        return *CommandLine::parse(QStringList{QStringLiteral("timed-shutdown")} + options, kNow)
                    .command;
    };

    std::optional<CommandExit> exit =
        ask(first.instance, parsed({"--shutdown-in", "45m", "--no-warning"}));
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QCOMPARE(first.desk.steps, QStringList({"target 2026-12-12 12:46:00", "tick shutdown",
                                            "untick warning", "press"}));
    first.desk.steps.clear();
    // At 12:01 on the 12th, 07:00 has already passed that day, so the target becomes 07:00 on the
    // 13th.
    exit = ask(first.instance, parsed({"--alarm-at", "7:00"}));
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QCOMPARE(first.desk.steps, QStringList({"target 2026-12-13 07:00:00", "tick alarm"}));
    QVERIFY(exit->output.contains(Texts::statusTarget().arg("2026-12-13 07:00:00")));

    first.desk.steps.clear();
    exit = ask(first.instance, parsed({"--postpone", "1h"}));
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    // One hour is passed as 60 minutes, and the reported target moves from 07:00 to 08:00.
    QCOMPARE(first.desk.steps, QStringList{"postpone 60"});
    QVERIFY(exit->output.contains(Texts::statusTarget().arg("2026-12-13 08:00:00")));

    // Nothing runs: nothing to postpone, status 1.
    first.desk.running = false;
    exit = ask(first.instance, parsed({"--postpone", "10m"}));
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Failed));
    QCOMPARE(exit->error, Texts::cliNothingToPostpone());
}

void TestInstance::skippedTimeIsSaidInTheAnswer() {
    const TimeZone berlin("Europe/Berlin");
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();
    first.clock.set(QDateTime(QDate(2027, 3, 1), QTime(12, 0)));
    // Only the given text is set, so the running copy parses it itself; in Europe/Berlin, clocks
    // jump from 02:00 to 03:00 on 2027-03-28, so 02:30 does not exist that day.
    Command command{Command::Kind::ShutdownAt, {}};
    command.given = QStringLiteral("2027-03-28 02:30:00");
    const std::optional<CommandExit> exit = ask(first.instance, command);
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    // The answer first names both the time as given and the time used, then the target is set to
    // 03:00.
    QVERIFY2(exit->output.startsWith(
                 Texts::cliSkippedTime().arg("2027-03-28 02:30:00", "2027-03-28 03:00:00") + u'\n'),
             qPrintable(exit->output));
    QCOMPARE(first.desk.steps.value(0), QStringLiteral("target 2027-03-28 03:00:00"));
}

void TestInstance::longValuesAreRefusedUnread_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QVariantList>("tail");
    // The shutdown methods take a boolean after the time value; the alarm and postpone methods
    // take only the value.
    for (const char* method : {"ShutdownAt", "ShutdownIn"})
        QTest::newRow(method) << QString::fromLatin1(method) << QVariantList{true};
    for (const char* method : {"AlarmAt", "AlarmIn", "Postpone"})
        QTest::newRow(method) << QString::fromLatin1(method) << QVariantList();
}

void TestInstance::longValuesAreRefusedUnread() {
    QFETCH(QString, method);
    QFETCH(QVariantList, tail);
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();
    QDBusMessage call = QDBusMessage::createMethodCall(
        InstanceService::kService, InstanceService::kPath, InstanceService::kService, method);
    // A value of 10 × 1024 × 1024 = 10,485,760 characters, all '7'; the long timeout leaves room
    // for a message of that size to cross the bus.
    call.setArguments(QVariantList{QString(10 * 1024 * 1024, u'7')} + tail);
    QDBusPendingCall pending = m_bus->connection().asyncCall(call);
    QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 20000);
    QCOMPARE(pending.error().name(), InstanceService::kBadValue);
    // Said in a line, not echoed back.
    QCOMPARE(pending.error().message(), Texts::cliTooLong().arg(CommandLine::kMaxValue));
    QVERIFY(first.desk.steps.isEmpty());
    // The service still answers, once its memory of the value went back.
    QCoreApplication::processEvents();
    const std::optional<CommandExit> exit = ask(first.instance, Command{Command::Kind::Status, {}});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Ok));
    QCOMPARE(exit->output, first.control.status() + u'\n');
}

void TestInstance::repliesArePrintedWithoutControls() {
    Copy first(*m_bus, QStringLiteral("first"));
    QCOMPARE(first.instance.claim(&first.service), SessionInstance::Claim::Owned);
    first.ready();
    // The running copy echoes a bad value; the terminal gets no escapes.
    Command command{Command::Kind::AlarmAt, {}};
    // The value holds an escape sequence that sets a terminal title, ended by BEL, and another
    // that clears the screen.
    command.given = QStringLiteral("\x1b]0;x\x07\x1b[2J1");
    const std::optional<CommandExit> exit = ask(first.instance, command);
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::BadValue));
    // The echoed value keeps only the printable characters: the ESC and BEL bytes are gone and the
    // rest stands as it was.
    QCOMPARE(exit->error, Texts::cliBadTime().arg(QStringLiteral("]0;x[2J1")));
}

void TestInstance::aSquatterIsNeverAsked() {
    // Another program of the same user holds the name and answers anything.
    QVERIFY(m_bus->startMock(
        {InstanceService::kService, InstanceService::kPath, InstanceService::kService},
        InstanceService::kService));
    // The mock claims the service name and gets Status and ShutdownAt methods that take the same
    // arguments as the real ones; each answers with a fixed string.
    for (const auto& [method, in] : {std::pair{"Status", ""}, std::pair{"ShutdownAt", "sb"}}) {
        const QDBusMessage added = mockControl(
            m_bus->connection(), InstanceService::kService, InstanceService::kPath,
            QStringLiteral("AddMethod"),
            {InstanceService::kService, QString::fromLatin1(method), QString::fromLatin1(in),
             QStringLiteral("s"), QStringLiteral("ret = '\\x1b[2J\\u6392\\u7a0b: running'")});
        QCOMPARE(added.type(), QDBusMessage::ReplyMessage);
    }
    Copy later(*m_bus, QStringLiteral("later"));
    QCOMPARE(later.instance.claim(&later.service), SessionInstance::Claim::Taken);
    const SessionInstance::Owner owner = later.instance.owner();
    QCOMPARE(owner.kind, SessionInstance::Owner::Kind::Foreign);
    // The owner is classed as foreign, and the program path reported for it is expected to contain
    // python.
    QVERIFY2(owner.program.contains(QStringLiteral("python")), qPrintable(owner.program));

    for (const Command& command :
         {Command{Command::Kind::Status, {}},
          Command{Command::Kind::ShutdownAt, QDateTime(kNow.date(), QTime(13, 0))}}) {
        const std::optional<CommandExit> exit = ask(later.instance, command);
        QVERIFY(exit);
        QCOMPARE(exit->status, int(ExitStatus::Failed));
        QVERIFY(exit->output.isEmpty());
        // Each request fails without sending anything to the owner; the error names its pid and
        // program, and the empty list of mock calls confirms no call got through.
        QCOMPARE(exit->error, Texts::cliForeign().arg(owner.pid).arg(owner.program));
    }
    QVERIFY(mockCalls(m_bus->connection(), InstanceService::kService, InstanceService::kPath)
                .isEmpty());
}

void TestInstance::aReplacedProgramIsStillOurs() {
    // A copy that runs while its package is upgraded runs a deleted file.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("timed-shutdown"));
    // A copy of /bin/sleep under the program's name stands in for the running program, and it is
    // deleted while the process is still running.
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), program));
    QProcess running;
    running.start(program, {QStringLiteral("30")});
    QVERIFY(running.waitForStarted());
    QVERIFY(QFile::remove(program));
    // Even with the file deleted, the path reported for the process is the path it was started
    // from.
    QCOMPARE(SessionInstance::programOf(running.processId()), program);
    running.kill();
    running.waitForFinished();
    // For the test process itself, the reported program matches Qt's own application path.
    QCOMPARE(SessionInstance::programOf(::getpid()), QCoreApplication::applicationFilePath());
}

void TestInstance::aCopyThatEndedLeavesTheNameFree() {
    auto first = std::make_unique<Copy>(*m_bus, QStringLiteral("first"));
    QCOMPARE(first->instance.claim(&first->service), SessionInstance::Claim::Owned);
    // Destroying the copy disconnects its connection, and with it the copy's claim on the name.
    first.reset();
    Copy next(*m_bus, QStringLiteral("next"));
    // The bus frees the name as soon as it sees the connection go.
    SessionInstance::Claim claim = SessionInstance::Claim::Taken;
    // The first try is made at once, then one every 50 ms, up to 100 tries, which bounds the wait
    // at about five seconds.
    for (int i = 0; i < 100 && claim == SessionInstance::Claim::Taken; ++i) {
        QTest::qWait(i == 0 ? 0 : 50);
        claim = next.instance.claim(&next.service);
    }
    QCOMPARE(claim, SessionInstance::Claim::Owned);
}

void TestInstance::nothingRuns() {
    Copy lone(*m_bus, QStringLiteral("lone"));
    // No copy has claimed the name on a working bus, so asking gives no answer at all rather than
    // an error.
    QVERIFY(!ask(lone.instance, Command{Command::Kind::Status, {}}));

    SessionInstance noBus(QDBusConnection(QStringLiteral("no such connection")),
                          InstanceService::kService, InstanceService::kPath);
    // A connection name that was never connected gives NoBus; asking over it returns a failure
    // with its own message instead of no answer.
    QCOMPARE(noBus.claim(&lone.service), SessionInstance::Claim::NoBus);
    const std::optional<CommandExit> exit = InstanceService::ask(noBus, Command{});
    QVERIFY(exit);
    QCOMPARE(exit->status, int(ExitStatus::Failed));
    QCOMPARE(exit->error, Texts::cliNoBus());
}

QTEST_GUILESS_MAIN(TestInstance)
#include "tst_instance.moc"
